// Splits pages at the ends of their packets.
#include "runtime/media/readers/ogg/page_packets.h"

namespace mediaplatform::ogg {

// Cuts a page's body into packets at each segment shorter than 255 bytes and carries an unfinished
// packet over to the stream's next page. The carried part lives in held_, heldFrom_ and holding_
// between calls of TakePage, so each logical stream needs its own assembler and its pages in file
// order.
constexpr BYTE kFullSegment = 255;

void PacketAssembler::Drop() {
  held_.clear();
  holding_ = false;
}

std::vector<Packet> PacketAssembler::TakePage(const OggPage& page, std::uint64_t offset) {
  std::vector<Packet> ended;
  std::size_t at = 0;
  std::size_t segment = 0;
  if ((page.flags & kContinuedPacket) && !holding_) {
    // With sizes 255, 40 and 30, this passes over 295 bytes and the first packet returned is the
    // one of 30.
    while (segment < page.segments.size()) {
      const BYTE size = page.segments[segment++];
      at += size;
      if (size < kFullSegment) break;
    }
  }
  // The packet that begins at start ends with a segment shorter than a full one.
  std::size_t start = at;
  for (; segment < page.segments.size(); ++segment) {
    const BYTE size = page.segments[segment];
    at += size;
    // A packet of exactly 255 bytes is laced as 255 and 0, and the zero is what ends it.
    if (size == kFullSegment) continue;
    const std::span<const BYTE> part = page.body.subspan(start, at - start);
    if (holding_) {
      // The returned span points into joined_, since held_ is cleared below and may fill again
      // from the end of this same page.
      joined_ = held_;
      joined_.insert(joined_.end(), part.begin(), part.end());
      ended.push_back({.bytes = joined_, .beganAt = heldFrom_});
      held_.clear();
      holding_ = false;
    } else {
      ended.push_back({.bytes = part, .beganAt = offset});
    }
    start = at;
  }
  if (start < at || (!page.segments.empty() && page.segments.back() == kFullSegment)) {
    // Set only when a packet starts to be held, so one that spans pages at 0, 4000 and 8000 keeps
    // 0.
    if (!holding_) heldFrom_ = offset;
    const std::span<const BYTE> part = page.body.subspan(start, at - start);
    held_.insert(held_.end(), part.begin(), part.end());
    holding_ = true;
  }
  return ended;
}

}  // namespace mediaplatform::ogg
