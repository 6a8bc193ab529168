// Builds the format blocks of an MP4 track from its sample entry.
#include "runtime/media/readers/mp4/track_media_type.h"

#include "runtime/media/readers/common/stream_media_type.h"

namespace mediaplatform::mp4 {

// The picture's shape is its size in pixels times the shape of one pixel: 720x576 with 16:15
// pixels gives 11520:8640, which is 4:3. The products are made in 64 bits, as two ints could
// overflow.
StreamLayout VideoMediaType(const VideoEntry& video) {
  // Both numbers must be positive, or both shape fields go out as 0.
  const bool shaped = video.pixelWidth > 0 && video.pixelHeight > 0;
  return VideoInfo2Stream({.code = video.code,
                           .width = video.width,
                           .height = video.height,
                           .depth = video.depth,
                           .shapeX = shaped ? std::int64_t{video.width} * video.pixelWidth : 0,
                           .shapeY = shaped ? std::int64_t{video.height} * video.pixelHeight : 0,
                           .codecData = video.codecData});
}

// Copies the entry's values as they are, so channels and rate must be settled before this call.
StreamLayout AudioMediaType(const AudioEntry& audio) {
  return WaveFormatStream({.formatTag = audio.formatTag,
                           .channels = audio.channels,
                           .sampleRate = audio.sampleRate,
                           .bitsPerSample = audio.bitsPerSample,
                           .codecData = audio.codecData});
}

}  // namespace mediaplatform::mp4
