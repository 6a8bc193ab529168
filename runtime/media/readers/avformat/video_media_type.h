// Makes the media type that a splitter offers for one of libavformat's video streams.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_VIDEO_MEDIA_TYPE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_VIDEO_MEDIA_TYPE_H_

#include "runtime/media/readers/avformat/codec_tags.h"
#include "runtime/media/readers/common/container_layout.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Makes the media type of a video stream:
// - MPEG-1 video: FORMAT_MPEGVideo, an MPEG1VIDEOINFO with the sequence header when libavformat
//   has it, subtype MEDIASUBTYPE_MPEG1Payload;
// - MPEG-2 video, and video of a container's MPEG-1 code whose sequence header in the codec's
//   private data is followed by a sequence extension: FORMAT_MPEG2Video, an MPEG2VIDEOINFO with the
//   sequence header, profile and level, subtype MEDIASUBTYPE_MPEG2_VIDEO;
// - a codec that a container of RIFF codes names by its code: FORMAT_VideoInfo, a
//   VIDEOINFOHEADER with that code as biCompression and as subtype;
// - any other codec: FORMAT_VideoInfo2, a VIDEOINFOHEADER2 with the code of VideoFourcc.
// The bitmap header's height is positive (top-down is not a notion of compressed video); the
// codec's private data follows the bitmap header, or forms the sequence header of the MPEG blocks.
StreamLayout VideoMediaType(const AVStream& stream, ContainerTags tags);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_VIDEO_MEDIA_TYPE_H_
