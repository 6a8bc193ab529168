// Walks an ADTS stream frame by frame through runs of the file held in memory, so that counting
// its frames costs about one read of its bytes.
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
  FrameTally tally;
  // One buffer for every run: the file's bytes from runBegin to runEnd.
  std::vector<BYTE> run(static_cast<std::size_t>(std::min(kRunSize, size - std::min(first, size))));
  std::uint64_t runBegin = 0;
  std::uint64_t runEnd = 0;
  std::uint64_t at = first;
  std::int32_t average = 0;
  const std::uint32_t smallest = SmallestFrame(firstHeader);
  const std::uint32_t rate = SampleRateOfIndex(firstHeader.samplingIndex);
  static_assert(kMaxFileSize / kAdtsHeaderSize < (std::uint64_t{1} << 23));
  while (at < size) {
    if (size - at < kAdtsHeaderSize) return std::nullopt;
    if (at + kAdtsHeaderSize > runEnd) {
      const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(run.size(), size - at));
      if (!file.Read(at, run.data(), count)) return std::nullopt;
      runBegin = at;
      runEnd = at + count;
    }
    const AdtsFrameSpan frame = ReadFrameSpan(std::span<const BYTE>(run)
                                                  .subspan(static_cast<std::size_t>(at - runBegin))
                                                  .first<kAdtsHeaderSize>());
    if (frame.fixedBits != firstHeader.fixedBits || frame.rawDataBlocks != 1 ||
        frame.frameLength < smallest || frame.frameLength > size - at)
      return std::nullopt;
    ++tally.frames;
    // The parser's average, in its own integer steps. Every term fits 32 bits (a frame's rate
    // below 2^22, fewer than 2^23 frames in the largest file taken), whose division is the
    // cheaper.
    average +=
        (FrameBitRate(frame.frameLength, rate) - average) / static_cast<std::int32_t>(tally.frames);
    tally.bitRate = average;
    if (tally.leadingFrames.size() < kLeadingFramesKept) {
      tally.leadingFrames.push_back(at);
      tally.leadingBitRates.push_back(tally.bitRate);
    }
    at += frame.frameLength;
  }
  if (tally.frames == 0) return std::nullopt;
  return tally;
}

}  // namespace mediaplatform::adts
