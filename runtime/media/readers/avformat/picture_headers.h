// Reads the picture size that a still picture's own header states (JPEG, PNG, BMP, TIFF, WebP,
// FITS), for the pictures whose size only their decoder would give and the build holds none.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_PICTURE_HEADERS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_PICTURE_HEADERS_H_

#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::avformat {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// Each reader returns the size that the header at the start of `bytes` states; none when the
// bytes do not begin with that header, it is cut short, or it states an empty picture.

// The first frame segment (SOFn) of a JPEG picture, after its start marker. A leading end and
// start marker pair, which some writers of SWF put before the picture, is passed over.
std::optional<PictureSize> ReadJpegSize(std::span<const BYTE> bytes);

// The IHDR chunk that follows a PNG signature.
std::optional<PictureSize> ReadPngSize(std::span<const BYTE> bytes);

// The bitmap header of a BMP file (its core or its info form; a top-down bitmap's negative
// height gives its rows).
std::optional<PictureSize> ReadBmpSize(std::span<const BYTE> bytes);

// Where a TIFF file's header puts its first image directory, and the byte order of its fields.
struct TiffDirectory {
  std::uint32_t offset = 0;
  bool littleEndian = false;
};
std::optional<TiffDirectory> ReadTiffHeader(std::span<const BYTE> bytes);
// The ImageWidth and ImageLength fields of the image directory at the start of `bytes`.
std::optional<PictureSize> ReadTiffDirectorySize(std::span<const BYTE> bytes, bool littleEndian);

// The canvas of a WebP file: its VP8X chunk, else the frame header of its VP8 or VP8L chunk.
std::optional<PictureSize> ReadWebpSize(std::span<const BYTE> bytes);

// The NAXIS1 (columns) and NAXIS2 (rows) cards of a FITS primary header.
std::optional<PictureSize> ReadFitsSize(std::span<const BYTE> bytes);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_PICTURE_HEADERS_H_
