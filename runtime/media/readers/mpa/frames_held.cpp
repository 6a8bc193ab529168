#include "runtime/media/readers/mpa/frames_held.h"

#include <algorithm>
#include <optional>

namespace mediaplatform::mpa {
namespace {

constexpr std::uint32_t kPaddingBit = 1u << 9;
constexpr std::uint32_t kBitRateBits = 0xFu << 12;
constexpr std::uint32_t kLowestBitRate = 1u << 12;

// The size of the smallest frame that a stream whose first frame has this header may hold.
std::uint32_t LeastFrameSize(std::uint32_t firstHeader, bool constant) {
  std::uint32_t least = firstHeader & ~kPaddingBit;
  if (!constant) least = (least & ~kBitRateBits) | kLowestBitRate;
  return ReadFrameHeader(least).value_or(FrameHeader{}).size;
}

// The frames that the bytes of audio present hold by the header's own counts.
std::uint32_t FramesInBytes(const VbrHeader& vbr, const FrameHeader& vbrFrame,
                            std::uint32_t firstHeader, std::uint64_t presentBytes) {
  const std::uint64_t audio = presentBytes - std::min<std::uint64_t>(presentBytes, vbrFrame.size);
  if (vbr.bytes != 0) {
    if (presentBytes >= vbr.bytes) return vbr.frames;
    // Fewer bytes present than stated, which hold the header's frame (the reader has it whole):
    // both factors are below 2^32, and the quotient below the frames.
    return static_cast<std::uint32_t>(audio * vbr.frames / (vbr.bytes - vbrFrame.size));
  }
  const std::uint32_t least = LeastFrameSize(firstHeader, vbr.constant);
  if (least == 0) return vbr.frames;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(audio / least, vbr.frames));
}

}  // namespace

std::uint32_t FramesHeld(const VbrHeader& vbr, const FrameHeader& vbrFrame, const FrameWalk& walk,
                         std::uint64_t presentBytes) {
  if (walk.wholeBeforeCut) return std::min(vbr.frames, *walk.wholeBeforeCut);
  return FramesInBytes(vbr, vbrFrame, walk.firstHeader, presentBytes);
}

}  // namespace mediaplatform::mpa
