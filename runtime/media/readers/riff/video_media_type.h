// Makes the media type that the platform's AVI splitter offers for a video stream.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_VIDEO_MEDIA_TYPE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_VIDEO_MEDIA_TYPE_H_

#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform::riff {

// Makes the video stream of a strf body (a BITMAPINFOHEADER and what follows it): a
// VIDEOINFOHEADER around the body's bytes, with an MPEG-1 code's MPEG-2 counterpart where the
// codec's private data after the header begins an MPEG-2 sequence. None when the body is too
// short for its structure.
std::optional<StreamLayout> VideoStreamLayout(std::span<const BYTE> bitmapInfo,
                                              REFERENCE_TIME avgTimePerFrame);

// Whether a stream is video under an MPEG-1 code, which its first bytes may show to be MPEG-2.
bool IsCodedMpeg1Video(const StreamLayout& stream);

// Gives video under an MPEG-1 code its writer's MPEG-2 code, in the subtype and the bitmap
// header alike, when the stream's first bytes begin an MPEG-2 sequence.
void TakeTheCodeOfItsFirstBytes(StreamLayout& stream, std::span<const BYTE> firstBytes);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_VIDEO_MEDIA_TYPE_H_
