// Makes the media type of a video stream.
#include "runtime/media/readers/riff/video_media_type.h"

#include <cstddef>
#include <cstring>

#include "runtime/media/readers/riff/riff_chunk.h"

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

// Returns the subtype of a BI_BITFIELDS bitmap; none when its masks are not all there.
std::optional<GUID> BitfieldsSubtype(std::span<const BYTE> bitmapInfo, WORD bitCount) {
  if (bitCount == 32) return MEDIASUBTYPE_RGB32;
  if (bitCount != 16) return GUID_NULL;
  if (bitmapInfo.size() < sizeof(BITMAPINFOHEADER) + kMasksSize) return std::nullopt;
  const BYTE* masks = bitmapInfo.data() + sizeof(BITMAPINFOHEADER);
  const ColourMasks found{LoadLe32(masks), LoadLe32(masks + 4), LoadLe32(masks + 8)};
  if (found == kMasks555) return MEDIASUBTYPE_RGB555;
  if (found == kMasks565) return MEDIASUBTYPE_RGB565;
  return GUID_NULL;
}

// Returns the subtype of a bitmap: RGB by its bit count, else its compression's code.
std::optional<GUID> BitmapSubtype(std::span<const BYTE> bitmapInfo,
                                  const BITMAPINFOHEADER& header) {
  if (header.biCompression == kBiRgb) return RgbSubtype(header.biBitCount);
  if (header.biCompression == kBiBitfields) return BitfieldsSubtype(bitmapInfo, header.biBitCount);
  return FourccGuid(header.biCompression);
}

}  // namespace

std::optional<StreamLayout> VideoStreamLayout(std::span<const BYTE> bitmapInfo,
                                              REFERENCE_TIME avgTimePerFrame) {
  if (bitmapInfo.size() < sizeof(BITMAPINFOHEADER)) return std::nullopt;
  BITMAPINFOHEADER header;
  std::memcpy(&header, bitmapInfo.data(), sizeof(header));
  const std::optional<GUID> subtype = BitmapSubtype(bitmapInfo, header);
  if (!subtype) return std::nullopt;

  VIDEOINFOHEADER prefix{};
  prefix.AvgTimePerFrame = avgTimePerFrame;
  StreamLayout stream{.majortype = MEDIATYPE_Video,
                      .subtype = *subtype,
                      .formattype = FORMAT_VideoInfo,
                      .format = std::vector<BYTE>(kVideoInfoPrefixSize + bitmapInfo.size())};
  std::memcpy(stream.format.data(), &prefix, kVideoInfoPrefixSize);
  std::memcpy(stream.format.data() + kVideoInfoPrefixSize, bitmapInfo.data(), bitmapInfo.size());
  return stream;
}

}  // namespace mediaplatform::riff
