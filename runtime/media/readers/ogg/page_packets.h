// Joins the segments of a logical stream's pages into its packets, as the pages' lacing places
// them: a segment shorter than 255 bytes ends a packet, and a packet may run on to later pages.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_PAGE_PACKETS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_PAGE_PACKETS_H_

#include <cstdint>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/ogg/ogg_page.h"

namespace mediaplatform::ogg {

struct Packet {
  // The packet's bytes: in the page's body, or, for one that earlier pages began, joined in the
  // assembler; valid until the stream's next page.
  std::span<const BYTE> bytes;
  std::uint64_t beganAt = 0;  // the file offset of the page on which it begins
};

class PacketAssembler {
 public:
  // Whether a packet that an earlier page began waits for its end.
  bool Holding() const { return holding_; }
  // Forgets a packet begun on earlier pages.
  void Drop();
  // The packets that end on the page at offset, in order; a packet that runs past the page is
  // held for the next. A continued packet of which nothing is held is dropped up to its end, as
  // a reader that starts inside the stream does.
  std::vector<Packet> TakePage(const OggPage& page, std::uint64_t offset);

 private:
  std::vector<BYTE> held_;    // the part of a packet that earlier pages hold
  std::vector<BYTE> joined_;  // the last packet that ended after its earlier part
  std::uint64_t heldFrom_ = 0;
  bool holding_ = false;
};

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_PAGE_PACKETS_H_
