// Lays out Ogg pages and computes their CRCs.
#include "tests/support/readers/ogg_page_builder.h"

namespace tarvelo::test {
namespace {

// After the pattern (4), version and flags (2), granule (8), serial (4) and sequence (4).
constexpr std::size_t kCrcOffset = 22;

constexpr std::size_t kLeadSize = 27;

// The CRC of Ogg pages: the polynomial 0x04C11DB7, most significant bit first, from 0, over the
// page with its CRC field zero.
std::uint32_t PageCrc(std::span<const BYTE> page) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    // The CRC field counts as zero whatever it holds, so a finished page can be summed again in
    // place.
    const BYTE byte = i >= kCrcOffset && i < kCrcOffset + 4 ? 0 : page[i];
    crc ^= std::uint32_t{byte} << 24;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80000000U) ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
  }
  return crc;
}

}  // namespace

// Walks the pages from the start and stops at the first bytes that are not a whole page, leaving
// them as they are.
void RewriteOggCrcs(std::span<BYTE> bytes) {
  std::size_t at = 0;
  while (bytes.size() - at >= kLeadSize && bytes[at] == 'O' && bytes[at + 1] == 'g' &&
         bytes[at + 2] == 'g' && bytes[at + 3] == 'S') {
    std::size_t size = kLeadSize + bytes[at + kLeadSize - 1];
    if (bytes.size() - at < size) return;
    for (std::size_t segment = at + kLeadSize; segment < at + kLeadSize + bytes[at + kLeadSize - 1];
         ++segment)
      size += bytes[segment];
    if (bytes.size() - at < size) return;
    const std::uint32_t crc = PageCrc(bytes.subspan(at, size));
    for (int i = 0; i < 4; ++i) bytes[at + kCrcOffset + i] = static_cast<BYTE>(crc >> (8 * i));
    at += size;
  }
}

// Writes the segments as given, whether or not they add up to the body. Their count takes one
// byte, so at most 255 fit.
Bytes OggPageOfSegments(const OggPageHeader& header, const Bytes& body, const Bytes& segments) {
  Bytes page = Join({Text("OggS"), Bytes{header.version, header.flags}, Le64(header.granule),
                     Le32(header.serial), Le32(header.sequence), Le32(0),
                     Bytes{static_cast<BYTE>(segments.size())}, segments, body});
  PatchLe32(page, kCrcOffset, PageCrc(page));
  return page;
}

Bytes OggPage(const OggPageHeader& header, const std::vector<Bytes>& packets) {
  Bytes body;
  Bytes segments;
  for (const Bytes& packet : packets) {
    body.insert(body.end(), packet.begin(), packet.end());
    std::size_t left = packet.size();
    // A segment below 255 ends a packet, so a last one is written even when it is 0: 600 bytes
    // give 255, 255, 90, and 255 bytes give 255, 0.
    for (; left >= 255; left -= 255) segments.push_back(255);
    segments.push_back(static_cast<BYTE>(left));
  }
  return OggPageOfSegments(header, body, segments);
}

}  // namespace tarvelo::test
