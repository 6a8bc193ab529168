// Walks an ADTS stream frame by frame through runs of the file held in memory, so that counting
// its frames costs about one read of its bytes.
#include "runtime/media/readers/adts/adts_frames.h"

#include <algorithm>
#include <array>

#include "runtime/media/readers/adts/adts_limits.h"
#include "runtime/media/readers/common/byte_window.h"

namespace mediaplatform::adts {
namespace {

constexpr std::uint32_t kSamplesPerFrame = 1024;

// The bit rate that libavformat's parser states for a frame: its bits times the rate over its
// samples, computed in 32 bits as the parser computes it (wrapping for the largest frames at
// the highest rates).
std::int64_t FrameBitRate(const AdtsHeader& header) {
  const std::uint32_t bits = header.frameLength * 8;
  const std::uint32_t product = bits * SampleRateOfIndex(header.samplingIndex);
  return product / kSamplesPerFrame;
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
  ByteWindow run;
  std::uint64_t runEnd = 0;
  std::uint64_t at = first;
  while (at < size) {
    if (size - at < kAdtsHeaderSize) return std::nullopt;
    if (at + kAdtsHeaderSize > runEnd) {
      runEnd = at + std::min(kRunSize, size - at);
      if (!run.Load(file, at, runEnd)) return std::nullopt;
    }
    std::array<BYTE, kAdtsHeaderSize> bytes;
    if (!run.Read(at, bytes.data(), bytes.size())) return std::nullopt;
    const std::optional<AdtsHeader> header = ReadAdtsHeader(bytes);
    if (!header || header->fixedBits != firstHeader.fixedBits || header->rawDataBlocks != 1 ||
        header->frameLength < SmallestFrame(*header) || header->frameLength > size - at)
      return std::nullopt;
    ++tally.frames;
    // The parser's average, in its own integer steps.
    tally.bitRate +=
        (FrameBitRate(*header) - tally.bitRate) / static_cast<std::int64_t>(tally.frames);
    if (tally.leadingFrames.size() < kLeadingFramesKept) {
      tally.leadingFrames.push_back(at);
      tally.leadingBitRates.push_back(tally.bitRate);
    }
    at += header->frameLength;
  }
  if (tally.frames == 0) return std::nullopt;
  return tally;
}

}  // namespace mediaplatform::adts
