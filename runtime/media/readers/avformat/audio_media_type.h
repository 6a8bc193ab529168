// Makes the media type that a splitter offers for one of libavformat's audio streams.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AUDIO_MEDIA_TYPE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AUDIO_MEDIA_TYPE_H_

#include "runtime/media/readers/avformat/codec_tags.h"
#include "runtime/media/readers/common/container_layout.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Makes the media type of an audio stream: FORMAT_WaveFormatEx with a WAVEFORMATEX whose tag is
// WaveFormatTag's, followed by the codec's private data as cbSize bytes (none when it would not
// fit); the subtype is FourccGuid(tag).
StreamLayout AudioMediaType(const AVStream& stream, ContainerTags tags);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AUDIO_MEDIA_TYPE_H_
