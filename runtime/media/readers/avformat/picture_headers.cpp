// Reads still pictures' sizes field by field from their headers.
#include "runtime/media/readers/avformat/picture_headers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/fourcc.h"

namespace mediaplatform::avformat {
namespace {

// Every picture size in this file is checked here last. The 64-bit parameters take unsigned 32-bit
// fields and negated heights without wrapping, and the limit of 2^30 keeps the narrowing to int
// exact. A zero or negative side gives none, so a reader may pass on a field that it did not find
// as 0.
std::optional<PictureSize> SizeOf(std::int64_t width, std::int64_t height) {
  constexpr std::int64_t kLargest = 1 << 30;
  if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return std::nullopt;
  return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// JPEG markers that stand alone, without a length: start and end of picture, the restart
// markers and TEM.
bool StandsAlone(BYTE marker) {
  return marker == 0xD8 || marker == 0xD9 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// The frame segments SOF0 to SOF15, but for DHT (C4), JPG (C8) and DAC (CC).
bool StartsFrame(BYTE marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Compressed picture data follows this marker, so the search for a frame segment cannot go on past
// it.
constexpr BYTE kStartOfScan = 0xDA;

std::uint32_t Field32(ByteCursor& cursor, bool littleEndian) {
  return littleEndian ? cursor.Le32() : cursor.Be32();
}

std::uint16_t Field16(ByteCursor& cursor, bool littleEndian) {
  return littleEndian ? cursor.Le16() : cursor.Be16();
}

// The value of a FITS card "KEYWORD = value / comment" whose keyword is `keyword`.
std::optional<std::int64_t> FitsInteger(std::string_view card, std::string_view keyword) {
  // A card such as "NAXIS1  =                  640 / columns" has its keyword padded to eight
  // columns, then "= ", then the value.
  constexpr std::size_t kKeywordColumns = 8;
  constexpr std::string_view kValueIndicator = "= ";
  // Comparing the unpadded length as well as the start keeps "NAXIS11" from passing for "NAXIS1".
  // An all-blank keyword gives npos + 1, which is 0.
  if (card.substr(0, kKeywordColumns).find_last_not_of(' ') + 1 != keyword.size() ||
      !card.starts_with(keyword) || card.substr(kKeywordColumns, 2) != kValueIndicator)
    return std::nullopt;
  std::string_view value = card.substr(kKeywordColumns + 2);
  // For an all-blank value the search gives npos; the minimum then empties the view, and
  // from_chars reports an error.
  value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc()) return std::nullopt;
  const std::string_view rest(end, value.data() + value.size());
  // Only a blank or the comment's slash may follow the digits, so "640.5" is refused instead of
  // being read as 640.
  if (!rest.empty() && rest.front() != ' ' && rest.front() != '/') return std::nullopt;
  return number;
}

}  // namespace

std::optional<PictureSize> ReadJpegSize(std::span<const BYTE> bytes) {
  ByteCursor cursor(bytes);
  if (cursor.U8() != 0xFF) return std::nullopt;
  const BYTE first = cursor.U8();
  // When the bytes open with the end marker, the start marker after it is read by the loop as one
  // more marker that stands alone.
  if (first != 0xD8 && first != 0xD9) return std::nullopt;
  while (cursor.Ok()) {
    if (cursor.U8() != 0xFF) return std::nullopt;
    BYTE marker = cursor.U8();
    while (marker == 0xFF && cursor.Ok()) marker = cursor.U8();  // fill bytes
    if (!cursor.Ok() || marker == kStartOfScan) return std::nullopt;
    if (StandsAlone(marker)) continue;
    const std::uint16_t length = cursor.Be16();
    // The length counts its own two bytes: a segment of length 16 has 14 more to skip. A length of
    // 0 or 1 would wrap the unsigned subtraction below.
    if (length < 2) return std::nullopt;
    if (!StartsFrame(marker)) {
      cursor.Skip(length - 2u);
      continue;
    }
    cursor.Skip(1);  // sample precision
    // The height comes before the width: 01 E0 02 80 is a picture of 640x480.
    const std::uint16_t height = cursor.Be16();
    const std::uint16_t width = cursor.Be16();
    if (!cursor.Ok()) return std::nullopt;
    return SizeOf(width, height);
  }
  return std::nullopt;
}

std::optional<PictureSize> ReadPngSize(std::span<const BYTE> bytes) {
  constexpr std::array<BYTE, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  ByteCursor cursor(bytes);
  if (!std::ranges::equal(cursor.Take(kSignature.size()), kSignature)) return std::nullopt;
  cursor.Skip(4);  // the chunk's length
  if (cursor.Code() != Fourcc("IHDR")) return std::nullopt;
  const std::uint32_t width = cursor.Be32();
  const std::uint32_t height = cursor.Be32();
  if (!cursor.Ok()) return std::nullopt;
  return SizeOf(width, height);
}

std::optional<PictureSize> ReadBmpSize(std::span<const BYTE> bytes) {
  constexpr std::uint32_t kCoreHeaderSize = 12;
  constexpr std::uint32_t kInfoHeaderSize = 40;
  ByteCursor cursor(bytes);
  // Read as little-endian, the letters "BM" give 0x4D42.
  if (cursor.Le16() != ('B' | 'M' << 8)) return std::nullopt;
  cursor.Skip(12);  // the file's size, two reserved fields, the offset of the bits
  const std::uint32_t headerSize = cursor.Le32();
  if (headerSize == kCoreHeaderSize) {
    const std::uint16_t width = cursor.Le16();
    const std::uint16_t height = cursor.Le16();
    if (!cursor.Ok()) return std::nullopt;
    return SizeOf(width, height);
  }
  // Longer headers begin with the same fields as the 40-byte one, so their sizes are read alike;
  // lengths between the two forms are refused.
  if (headerSize < kInfoHeaderSize) return std::nullopt;
  const auto width = static_cast<std::int32_t>(cursor.Le32());
  const auto height = static_cast<std::int32_t>(cursor.Le32());
  if (!cursor.Ok()) return std::nullopt;
  // The height is negated in 64 bits because -2^31 has no positive 32-bit counterpart; it becomes
  // 2^31, which SizeOf refuses. A negative width is refused too.
  return SizeOf(width, height < 0 ? -std::int64_t{height} : height);
}

std::optional<TiffDirectory> ReadTiffHeader(std::span<const BYTE> bytes) {
  constexpr std::uint16_t kMagic = 42;
  ByteCursor cursor(bytes);
  // Both letters of the mark are the same, so it can be read before the byte order is known.
  const std::uint16_t order = cursor.Le16();
  if (order != ('I' | 'I' << 8) && order != ('M' | 'M' << 8)) return std::nullopt;
  const bool littleEndian = order == ('I' | 'I' << 8);
  if (Field16(cursor, littleEndian) != kMagic) return std::nullopt;
  const std::uint32_t offset = Field32(cursor, littleEndian);
  if (!cursor.Ok()) return std::nullopt;
  // The offset is passed on unchecked; ReadTiffDirectorySize expects its bytes to begin at that
  // place.
  return TiffDirectory{offset, littleEndian};
}

std::optional<PictureSize> ReadTiffDirectorySize(std::span<const BYTE> bytes, bool littleEndian) {
  constexpr std::uint16_t kImageWidth = 256;
  constexpr std::uint16_t kImageLength = 257;
  constexpr std::uint16_t kShort = 3;
  constexpr std::uint16_t kLong = 4;
  ByteCursor cursor(bytes);
  std::int64_t width = 0;
  std::int64_t height = 0;
  for (std::uint16_t entries = Field16(cursor, littleEndian); entries > 0 && cursor.Ok();
       --entries) {
    const std::uint16_t tag = Field16(cursor, littleEndian);
    const std::uint16_t type = Field16(cursor, littleEndian);
    cursor.Skip(4);  // the count of values: one for these tags
    // Each entry takes 12 bytes. A cursor of its own for the last four keeps the main one at the
    // next entry, however much of the value is read.
    ByteCursor value(cursor.Take(4));
    if (tag != kImageWidth && tag != kImageLength) continue;
    std::int64_t number = 0;
    // A short fills only the first two bytes of the value: big-endian 02 80 00 00 is 640, but
    // would be 41943040 if read as a long. Other types leave 0, which ends as no size.
    if (type == kShort)
      number = Field16(value, littleEndian);
    else if (type == kLong)
      number = Field32(value, littleEndian);
    (tag == kImageWidth ? width : height) = number;
  }
  if (!cursor.Ok()) return std::nullopt;
  return SizeOf(width, height);
}

std::optional<PictureSize> ReadWebpSize(std::span<const BYTE> bytes) {
  constexpr BYTE kLosslessSignature = 0x2F;
  constexpr std::array<BYTE, 3> kKeyFrameStart = {0x9D, 0x01, 0x2A};
  ByteCursor cursor(bytes);
  if (cursor.Code() != Fourcc("RIFF")) return std::nullopt;
  cursor.Skip(4);
  if (cursor.Code() != Fourcc("WEBP")) return std::nullopt;
  const std::uint32_t chunk = cursor.Code();
  cursor.Skip(4);  // the chunk's size
  if (chunk == Fourcc("VP8X")) {
    cursor.Skip(4);  // flags
    const std::uint32_t widthLess1 = cursor.U8() | cursor.U8() << 8 | cursor.U8() << 16;
    const std::uint32_t heightLess1 = cursor.U8() | cursor.U8() << 8 | cursor.U8() << 16;
    if (!cursor.Ok()) return std::nullopt;
    return SizeOf(widthLess1 + std::int64_t{1}, heightLess1 + std::int64_t{1});
  }
  if (chunk == Fourcc("VP8L")) {
    if (cursor.U8() != kLosslessSignature) return std::nullopt;
    const std::uint32_t sizes = cursor.Le32();
    if (!cursor.Ok()) return std::nullopt;
    // Each side is stored less one in 14 bits, the width lowest: 7848575 is 479 << 14 | 639, a
    // picture of 640x480.
    return SizeOf((sizes & 0x3FFF) + 1, (sizes >> 14 & 0x3FFF) + 1);
  }
  if (chunk != Fourcc("VP8 ")) return std::nullopt;
  const std::uint32_t frameTag = cursor.U8();
  cursor.Skip(2);
  // A set low bit marks a frame that is no key frame, and only key frames carry the start code and
  // the size.
  if (frameTag & 1 || !std::ranges::equal(cursor.Take(3), kKeyFrameStart)) return std::nullopt;
  // The top two bits of each field hold a scaling hint, not size: 0x4280 still gives 640.
  const std::uint16_t width = cursor.Le16() & 0x3FFF;
  const std::uint16_t height = cursor.Le16() & 0x3FFF;
  if (!cursor.Ok()) return std::nullopt;
  return SizeOf(width, height);
}

std::optional<PictureSize> ReadFitsSize(std::span<const BYTE> bytes) {
  constexpr std::size_t kCardSize = 80;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!text.starts_with("SIMPLE  =")) return std::nullopt;
  std::optional<std::int64_t> columns;
  std::optional<std::int64_t> rows;
  // Cards follow each other without line breaks, and a last one cut short is not read.
  for (std::size_t at = 0; at + kCardSize <= text.size(); at += kCardSize) {
    const std::string_view card = text.substr(at, kCardSize);
    // What follows the END card is not header, and could hold text that looks like a card.
    if (card.starts_with("END ")) break;
    if (const auto value = FitsInteger(card, "NAXIS1")) columns = value;
    if (const auto value = FitsInteger(card, "NAXIS2")) rows = value;
  }
  // A header cut before its END card still gives a size when both cards were read.
  if (!columns || !rows) return std::nullopt;
  return SizeOf(*columns, *rows);
}

}  // namespace mediaplatform::avformat
