// Makes the media type of a video stream.
#include "runtime/media/readers/riff/video_media_type.h"

#include <cstddef>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/format_block.h"
#include "runtime/media/readers/riff/chunk_format.h"

namespace mediaplatform::riff {
namespace {

constexpr DWORD kBiRgb = 0;
constexpr DWORD kBiBitfields = 3;
// The colour masks follow the 40-byte header; larger header versions keep them there too.
constexpr std::size_t kMasksSize = 3 * sizeof(DWORD);
constexpr std::size_t kVideoInfoPrefixSize = offsetof(VIDEOINFOHEADER, bmiHeader);

struct ColourMasks {
  DWORD red;
  DWORD green;
  DWORD blue;
  bool operator==(const ColourMasks&) const = default;
};
constexpr ColourMasks kMasks555{0x7C00, 0x03E0, 0x001F};
constexpr ColourMasks kMasks565{0xF800, 0x07E0, 0x001F};

// Returns the subtype of an uncompressed BI_RGB bitmap, GUID_NULL for a bit count it has none for.
GUID RgbSubtype(WORD bitCount) {
  switch (bitCount) {
    case 1:
      return MEDIASUBTYPE_RGB1;
    case 4:
      return MEDIASUBTYPE_RGB4;
    case 8:
      return MEDIASUBTYPE_RGB8;
    case 16:
      return MEDIASUBTYPE_RGB555;
    case 24:
      return MEDIASUBTYPE_RGB24;
    case 32:
      return MEDIASUBTYPE_RGB32;
    default:
      return GUID_NULL;
  }
}

// Returns the subtype of a BI_BITFIELDS bitmap from the masks that follow its header; none when
// they are not all there.
std::optional<GUID> BitfieldsSubtype(ByteCursor& masks, WORD bitCount) {
  if (bitCount == 32) return MEDIASUBTYPE_RGB32;
  if (bitCount != 16) return GUID_NULL;
  if (!masks.Has(kMasksSize)) return std::nullopt;
  const ColourMasks found{.red = masks.Le32(), .green = masks.Le32(), .blue = masks.Le32()};
  if (found == kMasks555) return MEDIASUBTYPE_RGB555;
  if (found == kMasks565) return MEDIASUBTYPE_RGB565;
  return GUID_NULL;
}

// Returns the subtype of a bitmap: RGB by its bit count, else its compression's code. afterHeader
// stands just past the header.
std::optional<GUID> BitmapSubtype(const BITMAPINFOHEADER& header, ByteCursor& afterHeader) {
  if (header.biCompression == kBiRgb) return RgbSubtype(header.biBitCount);
  if (header.biCompression == kBiBitfields) return BitfieldsSubtype(afterHeader, header.biBitCount);
  return FourccGuid(header.biCompression);
}

}  // namespace

std::optional<StreamLayout> VideoStreamLayout(std::span<const BYTE> bitmapInfo,
                                              REFERENCE_TIME avgTimePerFrame) {
  ByteCursor fields(bitmapInfo);
  const BITMAPINFOHEADER header{.biSize = fields.Le32(),
                                .biWidth = static_cast<LONG>(fields.Le32()),
                                .biHeight = static_cast<LONG>(fields.Le32()),
                                .biPlanes = fields.Le16(),
                                .biBitCount = fields.Le16(),
                                .biCompression = fields.Le32(),
                                .biSizeImage = fields.Le32(),
                                .biXPelsPerMeter = static_cast<LONG>(fields.Le32()),
                                .biYPelsPerMeter = static_cast<LONG>(fields.Le32()),
                                .biClrUsed = fields.Le32(),
                                .biClrImportant = fields.Le32()};
  if (!fields.Ok()) return std::nullopt;
  const std::optional<GUID> subtype = BitmapSubtype(header, fields);
  if (!subtype) return std::nullopt;

  VIDEOINFOHEADER prefix{};
  prefix.AvgTimePerFrame = avgTimePerFrame;
  // The strf body follows the prefix as the file holds it: the header and all that follows it.
  return StreamLayout{.majortype = MEDIATYPE_Video,
                      .subtype = *subtype,
                      .formattype = FORMAT_VideoInfo,
                      .format = FormatBlock(&prefix, kVideoInfoPrefixSize, bitmapInfo)};
}

}  // namespace mediaplatform::riff
