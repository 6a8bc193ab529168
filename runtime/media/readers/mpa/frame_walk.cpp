#include "runtime/media/readers/mpa/frame_walk.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/mpa/mpa_limits.h"
#include "runtime/media/readers/mpa/stream_analysis.h"

namespace mediaplatform::mpa {
namespace {

// The tags that the parser drops when the bytes left after the last frame start with them.
constexpr std::string_view kId3v1Magic = "TAG";
constexpr std::size_t kId3v1Size = 128;
constexpr std::string_view kApeMagic = "APETAGEX";
constexpr std::size_t kApeFooterSize = 32;

bool StartsWith(std::span<const BYTE> bytes, std::string_view magic, std::size_t leastSize) {
  return bytes.size() >= leastSize &&
         std::equal(magic.begin(), magic.end(), bytes.begin(),
                    [](char c, BYTE b) { return static_cast<BYTE>(c) == b; });
}

// Whether the bytes after the last frame leave the parser's count as it is: none at all, or a
// tag that it drops and that holds nothing it could take for a frame header.
bool TailIsDropped(ElementReader& reader, std::uint64_t end) {
  const std::uint64_t size = reader.Size() - end;
  if (size == 0) return true;
  if (size > kMaxTailBytes) return false;
  std::vector<BYTE> tail(static_cast<std::size_t>(size));
  if (!reader.Read(end, tail)) return false;
  if (!StartsWith(tail, kId3v1Magic, kId3v1Size) && !StartsWith(tail, kApeMagic, kApeFooterSize))
    return false;
  for (std::size_t at = 0; at + kFrameHeaderSize <= tail.size(); ++at) {
    if (ReadFrameHeader(ByteCursor(std::span(tail).subspan(at)).Be32())) return false;
  }
  return true;
}

bool SameStream(std::uint32_t header, std::uint32_t firstHeader, const FrameHeader& frame,
                const FrameHeader& first) {
  return (header & kParserHeaderMask) == (firstHeader & kParserHeaderMask) &&
         frame.channels == first.channels;
}

}  // namespace

std::optional<FrameWalk> WalkFrames(ElementReader& reader, std::uint64_t begin,
                                    std::int64_t statedBitRate, bool whole) {
  std::optional<StreamAnalysis> analysis;
  FrameWalk walk;
  std::uint32_t firstHeader = 0;
  std::int64_t frames = 0;
  std::uint64_t at = begin;
  while (at + kFrameHeaderSize <= reader.Size()) {
    std::array<BYTE, kFrameHeaderSize> bytes;
    if (!reader.Read(at, bytes)) return std::nullopt;
    const std::uint32_t header = ByteCursor(bytes).Be32();
    const std::optional<FrameHeader> frame = ReadFrameHeader(header);
    if (frames == 0) {
      if (!frame) return std::nullopt;
      walk.first = *frame;
      firstHeader = header;
      analysis.emplace(begin, statedBitRate, frame->layer);
    } else if (!frame || !SameStream(header, firstHeader, *frame, walk.first)) {
      break;
    }
    // libavformat's search for the first frame wants the second like it.
    if (frames == 1 && (header & kStreamHeaderMask) != (firstHeader & kStreamHeaderMask))
      return std::nullopt;
    if (frame->size > reader.Size() - at) return std::nullopt;  // a cut frame
    const std::int64_t ticks = analysis->Add(at, *frame);
    const std::optional<std::int64_t> sum = CheckedAdd(walk.ticks, ticks);
    if (!sum) return std::nullopt;
    walk.ticks = *sum;
    walk.longestTicks = std::max(walk.longestTicks, ticks);
    ++frames;
    at += frame->size;
    if (!whole && analysis->Done()) break;
  }
  if (frames < 2) return std::nullopt;
  // A walk that stopped once the look was over leaves the rest of the file unread.
  if ((whole || !analysis->Done()) && !TailIsDropped(reader, at)) return std::nullopt;
  walk.lookBitRate = analysis->LookBitRate();
  walk.bitRate = analysis->BitRate();
  return walk;
}

}  // namespace mediaplatform::mpa
