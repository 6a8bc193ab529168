// Walks the counted span of an ADTS stream frame by frame, the span read at once and held in
// memory.
#include "runtime/media/readers/adts/adts_frames.h"

#include <algorithm>
#include <span>
#include <vector>

#include "runtime/media/readers/adts/adts_limits.h"

namespace mediaplatform::adts {
namespace {

constexpr std::uint32_t kSamplesPerFrame = 1024;

// The bit rate that libavformat's parser states for a frame: its bits times the rate over its
// samples, computed in 32 bits as the parser computes it (wrapping for the largest frames at
// the highest rates).
std::int32_t FrameBitRate(std::uint32_t frameLength, std::uint32_t sampleRate) {
  const std::uint32_t product = frameLength * 8 * sampleRate;
  return static_cast<std::int32_t>(product / kSamplesPerFrame);
}

// The smallest frame a header announces: itself and its CRC.
std::uint32_t SmallestFrame(const AdtsHeader& header) {
  return header.protectionAbsent ? kAdtsHeaderSize : kAdtsHeaderSize + kAdtsCrcSize;
}

}  // namespace

std::optional<FrameTally> CountFrames(ByteSource& file, std::uint64_t first,
                                      const AdtsHeader& firstHeader) {
  const std::uint64_t size = file.Size();
  if (first >= size) return std::nullopt;
  // The frames whose headers start before spanEnd, and the bytes up to the last such header's
  // end.
  const std::uint64_t spanEnd = first + std::min(kCountedSpan, size - first);
  const std::uint64_t readEnd = std::min(size, spanEnd + kAdtsHeaderSize - 1);
  FrameTally tally;
  std::vector<BYTE> span(static_cast<std::size_t>(readEnd - first));
  if (!file.Read(first, span.data(), span.size())) return std::nullopt;
  std::uint64_t at = first;
  std::int32_t average = 0;
  const std::uint32_t smallest = SmallestFrame(firstHeader);
  const std::uint32_t rate = SampleRateOfIndex(firstHeader.samplingIndex);
  static_assert(kCountedSpan / kAdtsHeaderSize < (std::uint64_t{1} << 23));
  while (at < spanEnd) {
    if (readEnd - at < kAdtsHeaderSize) return std::nullopt;
    const AdtsFrameSpan frame = ReadFrameSpan(std::span<const BYTE>(span)
                                                  .subspan(static_cast<std::size_t>(at - first))
                                                  .first<kAdtsHeaderSize>());
    if (frame.fixedBits != firstHeader.fixedBits || frame.rawDataBlocks != 1 ||
        frame.frameLength < smallest || frame.frameLength > size - at)
      return std::nullopt;
    ++tally.frames;
    // The parser's average, in its own integer steps. Every term fits 32 bits (a frame's rate
    // below 2^22, fewer than 2^23 frames in the span), whose division is the cheaper.
    average +=
        (FrameBitRate(frame.frameLength, rate) - average) / static_cast<std::int32_t>(tally.frames);
    tally.bitRate = average;
    if (tally.leadingFrames.size() < kLeadingFramesKept) {
      tally.leadingFrames.push_back(at);
      tally.leadingBitRates.push_back(tally.bitRate);
    }
    at += frame.frameLength;
  }
  tally.end = at;
  return tally;
}

}  // namespace mediaplatform::adts
