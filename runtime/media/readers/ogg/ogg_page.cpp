// Reads page headers and checks each page's CRC.
#include "runtime/media/readers/ogg/ogg_page.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::ogg {
namespace {

constexpr std::size_t kCrcOffset = 22;
constexpr std::size_t kSegmentCountOffset = 26;

// The CRC of Ogg pages: the polynomial 0x04C11DB7, most significant bit first, from 0, in
// tables for eight bytes at a time (table k gives a byte's remainder k bytes further on), since
// a probe checks every page of the file's last 64 KiB.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr CrcTables kCrcTables = [] {
  CrcTables tables{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t value = i << 24;
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 0x80000000U) ? (value << 1) ^ 0x04C11DB7U : value << 1;
    tables[0][i] = value;
  }
  for (std::size_t k = 1; k < tables.size(); ++k) {
    for (std::size_t i = 0; i < 256; ++i)
      tables[k][i] = (tables[k - 1][i] << 8) ^ tables[0][tables[k - 1][i] >> 24];
  }
  return tables;
}();

std::uint32_t UpdateCrc(std::uint32_t crc, std::span<const BYTE> bytes) {
  const auto& t = kCrcTables;
  std::size_t at = 0;
  for (; bytes.size() - at >= 8; at += 8) {
    const BYTE* b = bytes.data() + at;
    crc ^= std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
    crc = t[7][crc >> 24] ^ t[6][(crc >> 16) & 0xFF] ^ t[5][(crc >> 8) & 0xFF] ^ t[4][crc & 0xFF] ^
          t[3][b[4]] ^ t[2][b[5]] ^ t[1][b[6]] ^ t[0][b[7]];
  }
  for (; at < bytes.size(); ++at) crc = (crc << 8) ^ t[0][((crc >> 24) ^ bytes[at]) & 0xFF];
  return crc;
}

// The CRC of a page, with its own CRC field counted as zeros.
std::uint32_t PageCrc(std::span<const BYTE> page) {
  std::array<BYTE, kPageLeadSize> lead;
  std::copy_n(page.begin(), kPageLeadSize, lead.begin());
  std::fill_n(lead.begin() + kCrcOffset, 4, BYTE{0});
  return UpdateCrc(UpdateCrc(0, lead), page.subspan(kPageLeadSize));
}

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
  if (page && !checked) offsets_.insert(at, offset);
  return page;
}

std::size_t PageFormat::HeaderSize(std::span<const BYTE> header) const {
  if (!StartsWithCapture(header)) return 0;
  return kPageLeadSize + header[kSegmentCountOffset];
}

std::optional<ElementPlace> PageFormat::Place(std::span<const BYTE> header, std::uint64_t begin,
                                              std::uint64_t) const {
  ByteCursor cursor(header);
  cursor.Skip(14);
  const std::uint32_t serial = cursor.Le32();
  return ElementPlace{.type = serial,
                      .end = begin + header.size() + SegmentsSize(header.subspan(kPageLeadSize))};
}

}  // namespace mediaplatform::ogg
