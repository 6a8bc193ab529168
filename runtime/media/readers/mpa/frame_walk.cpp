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

// The file's bytes read forward a block at a time, so that a walk over frames a few hundred
// bytes apart costs one read of the file per block of them.
class ForwardReader {
 public:
  explicit ForwardReader(ElementReader& reader) : reader_(reader) {}

  // The header's value at offset; none when four bytes are not there or cannot be read.
  std::optional<std::uint32_t> HeaderAt(std::uint64_t offset) {
    if (offset < begin_ || offset - begin_ + kFrameHeaderSize > held_) {
      // The first block is a small one: a look at the first second needs no more.
      const std::uint64_t left = reader_.Size() - std::min(offset, reader_.Size());
      held_ = static_cast<std::size_t>(
          std::min<std::uint64_t>(left, block_.empty() ? kFirstWalkBlockBytes : kWalkBlockBytes));
      if (block_.size() < held_) block_.resize(held_);
      begin_ = offset;
      if (held_ < kFrameHeaderSize || !reader_.Read(offset, std::span(block_).first(held_))) {
        held_ = 0;
        return std::nullopt;
      }
    }
    return ByteCursor(std::span(block_).subspan(static_cast<std::size_t>(offset - begin_))).Be32();
  }

 private:
  ElementReader& reader_;
  std::vector<BYTE> block_;
  std::uint64_t begin_ = 0;
  std::size_t held_ = 0;
};

// The frames of the headers met so far, by their bit rate and padding: a stream has a few.
class KnownHeaders {
 public:
  // The header's frame; none for bits that are no header.
  const FrameHeader* Read(std::uint32_t header) {
    Known& known = known_[(header >> 9 & 1) | (header >> 11 & 0x1E)];
    if (!known.frame || known.header != header) known = {header, ReadFrameHeader(header)};
    return known.frame ? &*known.frame : nullptr;
  }

 private:
  struct Known {
    std::uint32_t header = 0;
    std::optional<FrameHeader> frame;
  };
  std::array<Known, 32> known_;
};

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
  std::int64_t frames = 0;
  const std::uint64_t size = reader.Size();
  std::uint64_t at = begin;
  ForwardReader file(reader);
  KnownHeaders known;
  while (at + kFrameHeaderSize <= size) {
    const std::optional<std::uint32_t> read = file.HeaderAt(at);
    if (!read) return std::nullopt;
    const std::uint32_t header = *read;
    const FrameHeader* frame = known.Read(header);
    if (frames == 0) {
      if (!frame) return std::nullopt;
      walk.first = *frame;
      walk.firstHeader = header;
      analysis.emplace(begin, statedBitRate, *frame);
    } else if (!frame || !SameStream(header, walk.firstHeader, *frame, walk.first)) {
      break;
    }
    // libavformat's search for the first frame wants the second like it.
    if (frames == 1 && (header & kStreamHeaderMask) != (walk.firstHeader & kStreamHeaderMask))
      return std::nullopt;
    if (frame->size > size - at) {  // a cut frame
      if (whole) return std::nullopt;
      walk.wholeBeforeCut = static_cast<std::uint32_t>(frames);
    }
    analysis->Add(at, *frame);
    ++frames;
    at = std::min(at + frame->size, size);
    if (!whole && analysis->Done()) break;
  }
  if (frames < 2) return std::nullopt;
  // The parser hands on the start of a header cut by the end of the file as a packet of its own.
  if (!whole && at != size && size - at < kFrameHeaderSize) {
    walk.wholeBeforeCut = static_cast<std::uint32_t>(frames);
    at = size;
  }
  // A walk that stopped once the look was over leaves the rest of the file unread.
  if ((whole || !analysis->Done()) && !TailIsDropped(reader, at)) return std::nullopt;
  const std::optional<std::int64_t> ticks = CheckedMultiply(frames, analysis->FrameTicks());
  if (!ticks) return std::nullopt;
  walk.ticks = *ticks;
  walk.longestTicks = analysis->FrameTicks();
  walk.lookBitRate = analysis->LookBitRate();
  walk.bitRate = analysis->BitRate();
  return walk;
}

}  // namespace mediaplatform::mpa
