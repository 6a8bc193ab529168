// The pages of an Ogg file: a capture pattern, the version, the flags, the granule position, the
// serial and sequence numbers of the logical stream, the CRC and a table of segment sizes, then
// the segments that carry the stream's packets.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_OGG_PAGE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_OGG_PAGE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_walk.h"

namespace mediaplatform::ogg {

// The fixed bytes of a page header, before its segment table.
inline constexpr std::size_t kPageLeadSize = 27;
// The largest page: its header with a full segment table and 255 segments of 255 bytes.
inline constexpr std::size_t kMaxPageSize = kPageLeadSize + 255 + 255 * 255;

// The page flags.
inline constexpr std::uint8_t kContinuedPacket = 0x01;
inline constexpr std::uint8_t kFirstPage = 0x02;
inline constexpr std::uint8_t kLastPage = 0x04;

// The granule position of a page on which no packet ends.
inline constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

struct OggPage {
  std::uint8_t flags = 0;
  std::uint64_t granule = 0;
  std::uint32_t serial = 0;
  std::span<const BYTE> segments;  // the segment table: each segment's size
  std::span<const BYTE> body;      // the segments' bytes
};

// Whether bytes start with the capture pattern "OggS".
bool StartsWithCapture(std::span<const BYTE> bytes);

// The page that starts bytes and ends within them: its capture pattern, version 0 and the CRC
// of the whole page as libavformat checks it. None when bytes do not hold such a page.
std::optional<OggPage> ParseOggPage(std::span<const BYTE> bytes);

// The pages of one file whose CRCs a probe has checked, by their offsets, so that a page that
// the reading of the headers, of the file's end and of the first data packets all meet is
// checked once.
class CheckedPages {
 public:
  // The page that starts bytes at the file's offset, as ParseOggPage gives it, its CRC checked
  // unless it was before.
  std::optional<OggPage> Parse(std::span<const BYTE> bytes, std::uint64_t offset);

 private:
  std::vector<std::uint64_t> offsets_;  // in increasing order
};

// The page headers of a file as a walk reads them: the header's size grows with its segment
// table, and a page's element runs to the end of its segments. A header without the capture
// pattern ends the list. The element's type is the page's serial number.
struct PageFormat {
  static constexpr std::size_t kLeadSize = kPageLeadSize;
  static constexpr std::size_t kMaxHeaderSize = kPageLeadSize + 255;
  static constexpr int kMaxNesting = 1;

  std::size_t HeaderSize(std::span<const BYTE> header) const;
  std::optional<ElementPlace> Place(std::span<const BYTE> header, std::uint64_t begin,
                                    std::uint64_t limit) const;
  std::uint64_t NextAfter(const Element& page) const { return page.end; }
};

inline constexpr PageFormat kPageFormat{};
using PageWalk = ElementWalk<PageFormat>;

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_OGG_PAGE_H_
