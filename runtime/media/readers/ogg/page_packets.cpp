// Splits pages at the ends of their packets.
#include "runtime/media/readers/ogg/page_packets.h"

namespace mediaplatform::ogg {

constexpr BYTE kFullSegment = 255;

void PacketAssembler::Drop() {
  held_ = Packet{};
  holding_ = false;
}

std::vector<Packet> PacketAssembler::TakePage(const OggPage& page, std::uint64_t offset) {
  std::vector<Packet> ended;
  std::size_t at = 0;
  std::size_t segment = 0;
  if ((page.flags & kContinuedPacket) && !holding_) {
    while (segment < page.segments.size()) {
      const BYTE size = page.segments[segment++];
      at += size;
      if (size < kFullSegment) break;
    }
  }
  if (!holding_) held_ = Packet{.bytes = {}, .beganAt = offset};
  holding_ = true;
  for (; segment < page.segments.size(); ++segment) {
    const BYTE size = page.segments[segment];
    held_.bytes.insert(held_.bytes.end(), page.body.begin() + static_cast<std::ptrdiff_t>(at),
                       page.body.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
    if (size == kFullSegment) continue;
    ended.push_back(std::move(held_));
    held_ = Packet{.bytes = {}, .beganAt = offset};
  }
  holding_ =
      !held_.bytes.empty() || (!page.segments.empty() && page.segments.back() == kFullSegment);
  if (!holding_) held_ = Packet{};
  return ended;
}

}  // namespace mediaplatform::ogg
