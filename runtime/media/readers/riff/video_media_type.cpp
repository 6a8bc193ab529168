// Makes the media type of a video stream.
#include "runtime/media/readers/riff/video_media_type.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/format_block.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/mpeg_video_start.h"
#include "runtime/media/readers/riff/chunk_format.h"

namespace mediaplatform::riff {
namespace {

constexpr DWORD kBiRgb = 0;
constexpr DWORD kBiBitfields = 3;
// The colour masks follow the 40-byte header; larger header versions keep them there too.
constexpr std::size_t kMasksSize = 3 * sizeof(DWORD);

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

// The codes of MPEG-1 video, each with the MPEG-2 code of its writer ('mpg2' where it has none).
struct MpegCodes {
  DWORD mpeg1;
  DWORD mpeg2;
};
constexpr MpegCodes kMpegCodes[] = {
    {Fourcc("mpg1"), Fourcc("mpg2")}, {Fourcc("MPG1"), Fourcc("MPG2")},
    {Fourcc("PIM1"), Fourcc("PIM2")}, {0x10000001, 0x10000002},
    {Fourcc("VCR2"), Fourcc("mpg2")}, {Fourcc("BW10"), Fourcc("mpg2")},
    {Fourcc("XMPG"), Fourcc("mpg2")}};

// The bitmap header's compression in a VIDEOINFOHEADER block.
constexpr std::size_t kCompressionOffset =
    offsetof(VIDEOINFOHEADER, bmiHeader) + offsetof(BITMAPINFOHEADER, biCompression);

// Returns the compression that the stream itself states: an MPEG-1 code's MPEG-2 counterpart
// where its first bytes begin an MPEG-2 sequence, whose header is followed by a sequence
// extension; else the code as it is.
DWORD StatedCompression(DWORD compression, std::span<const BYTE> firstBytes) {
  const auto* codes = std::ranges::find(kMpegCodes, compression, &MpegCodes::mpeg1);
  if (codes == std::end(kMpegCodes)) return compression;
  return StartsMpeg2VideoSequence(firstBytes) ? codes->mpeg2 : compression;
}

// Returns the compression of a video stream's block; none for a stream of another kind.
std::optional<DWORD> Compression(const StreamLayout& stream) {
  if (!IsEqualGUID(stream.majortype, MEDIATYPE_Video) ||
      !IsEqualGUID(stream.formattype, FORMAT_VideoInfo))
    return std::nullopt;
  ByteCursor fields(stream.format);
  fields.Skip(kCompressionOffset);
  const DWORD compression = fields.Le32();
  if (!fields.Ok()) return std::nullopt;
  return compression;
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

  VIDEOINFOHEADER head{};
  head.AvgTimePerFrame = avgTimePerFrame;
  head.bmiHeader = header;
  // The codec's private data follows the header.
  head.bmiHeader.biCompression =
      StatedCompression(header.biCompression, bitmapInfo.subspan(sizeof(BITMAPINFOHEADER)));
  // The strf body follows the prefix as the file holds it, the header and all that follows it,
  // but for the compression that the stream states.
  return StreamLayout{
      .majortype = MEDIATYPE_Video,
      .subtype = head.bmiHeader.biCompression == header.biCompression
                     ? *subtype
                     : FourccGuid(head.bmiHeader.biCompression),
      .formattype = FORMAT_VideoInfo,
      .format = FormatBlock(&head, sizeof(head), bitmapInfo.subspan(sizeof(BITMAPINFOHEADER)))};
}

bool IsCodedMpeg1Video(const StreamLayout& stream) {
  const std::optional<DWORD> compression = Compression(stream);
  return compression &&
         std::ranges::find(kMpegCodes, *compression, &MpegCodes::mpeg1) != std::end(kMpegCodes);
}

void TakeTheCodeOfItsFirstBytes(StreamLayout& stream, std::span<const BYTE> firstBytes) {
  const std::optional<DWORD> compression = Compression(stream);
  if (!compression) return;
  const DWORD stated = StatedCompression(*compression, firstBytes);
  if (stated == *compression) return;
  std::memcpy(stream.format.data() + kCompressionOffset, &stated, sizeof(stated));
  stream.subtype = FourccGuid(stated);
}

}  // namespace mediaplatform::riff
