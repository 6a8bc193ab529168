// Reads the picture size that a video stream's own headers state (DNxHD, H.261, Dirac, AV1),
// for the streams whose size only their decoder would give and the build holds none.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_VIDEO_HEADERS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_VIDEO_HEADERS_H_

#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/avformat/picture_headers.h"

namespace mediaplatform::avformat {

// Each reader returns the size that the header at the start of `bytes` states; none when the
// bytes do not begin with that header or it is cut short.

// A DNxHD or DNxHR frame header: its height and width fields, the height of both fields for an
// interlaced frame that codes one.
std::optional<PictureSize> ReadDnxhdSize(std::span<const BYTE> bytes);

// An H.261 picture header: its source format, QCIF (176x144) or CIF (352x288).
std::optional<PictureSize> ReadH261Size(std::span<const BYTE> bytes);

// A Dirac parse info header and the whole sequence header that it announces (up to the next
// parse info): its base video format's size or the custom one.
std::optional<PictureSize> ReadDiracSize(std::span<const BYTE> bytes);

// The first sequence header OBU of AV1 OBUs with their size fields, or of an
// AV1CodecConfigurationRecord (the configuration OBUs after its four bytes): its largest frame.
std::optional<PictureSize> ReadAv1Size(std::span<const BYTE> bytes);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_VIDEO_HEADERS_H_
