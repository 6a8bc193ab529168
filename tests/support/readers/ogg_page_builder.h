// Builds the pages of small Ogg files for the Ogg reader's tests: a page header with the serial
// number, flags and granule position, the lacing of the packets that the page carries, and the
// CRC of the whole page.
#ifndef TARVELO_TESTS_SUPPORT_READERS_OGG_PAGE_BUILDER_H_
#define TARVELO_TESTS_SUPPORT_READERS_OGG_PAGE_BUILDER_H_

#include <cstdint>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

inline constexpr BYTE kOggContinued = 0x01;
inline constexpr BYTE kOggFirst = 0x02;
inline constexpr BYTE kOggLast = 0x04;

struct OggPageHeader {
  std::uint32_t serial = 1;
  std::uint32_t sequence = 0;
  BYTE flags = 0;
  std::uint64_t granule = 0;
  BYTE version = 0;
};

// A page that carries the packets, each of which ends on it.
Bytes OggPage(const OggPageHeader& header, const std::vector<Bytes>& packets);
// A page of the given segments (each a size) over the body, for packets that run on to another
// page.
Bytes OggPageOfSegments(const OggPageHeader& header, const Bytes& body, const Bytes& segments);
// Writes the CRC of each page in turn from the start of bytes, as far as whole pages follow one
// another, so that a fuzzer's changes to a page reach past its CRC check.
void RewriteOggCrcs(std::span<BYTE> bytes);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_OGG_PAGE_BUILDER_H_
