// Follows libavformat's MP3 probe step by step: the same chains, the same counts of bytes that
// look like the chain's header inside a frame, the same order of rules.
#include "runtime/media/readers/mpa/probe_score.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "runtime/media/readers/common/id3v2_tag.h"
#include "runtime/media/readers/mpa/frame_header.h"

namespace mediaplatform::mpa {
namespace {

// A frame whose bytes hold more than this many copies of its header is no frame to the probe.
constexpr int kMaxHeaderCopies = 2;
constexpr int kExtensionScore = 50;

std::uint32_t Be32At(std::span<const BYTE> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

struct Chain {
  int frames = 0;
  std::int64_t bytes = 0;  // the frames' sizes, a cut last frame's whole size included
  std::size_t end = 0;     // where the chain stopped
  bool cut = false;        // whether the bytes ended inside its last frame
};

// Follows the chain of frames from begin, as the probe does, to the first place that holds no
// frame, or to the end (the last four bytes hold no header to the probe); stops early once it
// has counted stopAt frames.
Chain FollowChain(std::span<const BYTE> bytes, std::size_t begin, int stopAt) {
  const std::size_t end = bytes.size() - kFrameHeaderSize;
  Chain chain{.frames = 0, .bytes = 0, .end = begin};
  while (chain.end < end && chain.frames < stopAt) {
    const std::uint32_t header = Be32At(bytes, chain.end);
    const std::optional<FrameHeader> frame = ReadFrameHeader(header);
    if (!frame) break;
    const std::size_t available = std::min<std::size_t>(frame->size, end - chain.end);
    int copies = 0;
    for (std::size_t at = chain.end + kFrameHeaderSize; at < chain.end + available; ++at)
      copies += (Be32At(bytes, at) & kStreamHeaderMask) == (header & kStreamHeaderMask);
    if (copies > kMaxHeaderCopies) break;
    chain.bytes += frame->size;
    ++chain.frames;
    if (available < frame->size) {
      chain.cut = true;
      break;
    }
    chain.end += frame->size;
  }
  return chain;
}

// Whether an ID3v2 tag starts at `at` (the probe reads zeros past the end) whose size is at
// least half the bytes.
bool StartsWithLargeTag(std::span<const BYTE> bytes, std::size_t at) {
  std::array<BYTE, kId3v2HeaderSize> header{};
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at),
              std::min(header.size(), bytes.size() - at), header.begin());
  const std::optional<std::uint64_t> size = Id3v2TagSize(header);
  return size && 2 * *size >= bytes.size();
}

std::size_t FirstNonZero(std::span<const BYTE> bytes) {
  std::size_t at = 0;
  while (at + kFrameHeaderSize < bytes.size() && bytes[at] == 0) ++at;
  return at;
}

}  // namespace

int ProbeScore(std::span<const BYTE> bytes) {
  if (bytes.size() <= kFrameHeaderSize) return 0;
  const std::size_t first = FirstNonZero(bytes);
  int firstFrames = 0;
  bool wholeUsed = false;
  int maxFrames = 0;
  std::int64_t maxBytes = 0;
  for (std::size_t at = first; at < bytes.size() - kFrameHeaderSize;) {
    const Chain chain = FollowChain(bytes, at, INT32_MAX);
    maxFrames = std::max(maxFrames, chain.frames);
    maxBytes = std::max(maxBytes, chain.bytes);
    if (at == first) {
      firstFrames = chain.frames;
      wholeUsed = chain.end == bytes.size();
    }
    at = chain.end + 1;
  }
  const auto size = static_cast<std::int64_t>(bytes.size());
  if (firstFrames >= kChainFrames) return kChainScore;
  if (maxFrames > 200 && size < 2 * maxBytes) return kLongChainScore;
  if (maxFrames >= 4 && size < 2 * maxBytes) return kExtensionScore / 2;
  if (StartsWithLargeTag(bytes, first))
    return bytes.size() < kMaxProbeBytes ? kExtensionScore / 4 : kExtensionScore - 2;
  if (firstFrames > 1 && wholeUsed) return 5;
  if (maxFrames >= 1 && size < 10 * maxBytes) return 1;
  return 0;
}

bool StartsWithChain(std::span<const BYTE> bytes) {
  if (bytes.size() <= kFrameHeaderSize) return false;
  const Chain chain = FollowChain(bytes, FirstNonZero(bytes), kChainFrames);
  return chain.frames - (chain.cut ? 1 : 0) >= kChainFrames;
}

}  // namespace mediaplatform::mpa
