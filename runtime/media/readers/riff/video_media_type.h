// Makes the media type that the platform's AVI splitter offers for a video stream.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_VIDEO_MEDIA_TYPE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_VIDEO_MEDIA_TYPE_H_

#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform::riff {

// Makes the video stream of a strf body (a BITMAPINFOHEADER and what follows it): a
// VIDEOINFOHEADER around the body's bytes. None when the body is too short for its structure.
std::optional<StreamLayout> VideoStreamLayout(std::span<const BYTE> bitmapInfo,
                                              REFERENCE_TIME avgTimePerFrame);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_VIDEO_MEDIA_TYPE_H_
