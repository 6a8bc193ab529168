// Reads page headers and checks each page's CRC.
#include "runtime/media/readers/ogg/ogg_page.h"

#include <algorithm>
#include <numeric>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/ogg/page_crc.h"

namespace mediaplatform::ogg {
namespace {

// Reads pages in two ways. ReadPageFields takes a whole page apart into an OggPage, while
// PageFormat looks at the header alone to tell a walk how long it is and where the page ends.
// ParseOggPage asks for the CRC check on each call; CheckedPages asks for it only at offsets that
// have not yet passed.
constexpr std::size_t kSegmentCountOffset = 26;

// The start value's type is the sum's type: segments of 255 and 10 bytes give 265, where a sum
// kept in a BYTE would wrap to 9.
std::size_t SegmentsSize(std::span<const BYTE> segments) {
  return std::accumulate(segments.begin(), segments.end(), std::size_t{0});
}

}  // namespace

bool StartsWithCapture(std::span<const BYTE> bytes) {
  return bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' &&
         bytes[3] == 'S';
}

namespace {

std::optional<OggPage> ReadPageFields(std::span<const BYTE> bytes, bool checkCrc) {
  if (bytes.size() < kPageLeadSize || !StartsWithCapture(bytes)) return std::nullopt;
  ByteCursor cursor(bytes);
  cursor.Skip(4);
  const std::uint8_t version = cursor.U8();
  OggPage page;
  page.flags = cursor.U8();
  page.granule = cursor.Le64();
  page.serial = cursor.Le32();
  cursor.Skip(4);  // the sequence number
  const std::uint32_t crc = cursor.Le32();
  page.segments = cursor.Take(cursor.U8());
  page.body = cursor.Take(SegmentsSize(page.segments));
  if (!cursor.Ok() || version != 0) return std::nullopt;
  // The cursor stands at the page's end here, so the CRC covers this page alone even when bytes
  // runs on past it.
  if (checkCrc && PageCrc(bytes.first(cursor.Offset())) != crc) return std::nullopt;
  return page;
}

}  // namespace

std::optional<OggPage> ParseOggPage(std::span<const BYTE> bytes) {
  return ReadPageFields(bytes, true);
}

std::optional<OggPage> CheckedPages::Parse(std::span<const BYTE> bytes, std::uint64_t offset) {
  const auto at = std::ranges::lower_bound(offsets_, offset);
  const bool checked = at != offsets_.end() && *at == offset;
  std::optional<OggPage> page = ReadPageFields(bytes, !checked);
  // Only a page that parsed is noted, at the place lower_bound found, which keeps offsets_ sorted
  // for the next search.
  if (page && !checked) offsets_.insert(at, offset);
  return page;
}

std::size_t PageFormat::HeaderSize(std::span<const BYTE> header) const {
  if (!StartsWithCapture(header)) return 0;
  // The header must already hold its 27 fixed bytes, as byte 26 is read here; a count of 3 there
  // gives a header of 30 bytes.
  return kPageLeadSize + header[kSegmentCountOffset];
}

std::optional<ElementPlace> PageFormat::Place(std::span<const BYTE> header, std::uint64_t begin,
                                              std::uint64_t) const {
  ByteCursor cursor(header);
  // The capture pattern (4), the version (1), the flags (1) and the granule position (8) come
  // before the serial number.
  cursor.Skip(14);
  const std::uint32_t serial = cursor.Le32();
  // The header must be whole, with its segment table: one of 29 bytes at 1000 with segments of 255
  // and 10 ends at 1000 + 29 + 265 = 1294.
  return ElementPlace{.type = serial,
                      .end = begin + header.size() + SegmentsSize(header.subspan(kPageLeadSize))};
}

}  // namespace mediaplatform::ogg
