// Finds the platform's codes for a stream's codec: four-character codes for video, wave format
// tags for audio.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_CODEC_TAGS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_CODEC_TAGS_H_

#include "platform/media_api.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Returns the four-character code of a video codec: the container's own tag when it is four
// printable characters, else the codec's RIFF code, else the first four letters and digits of
// the codec's name in capitals, padded with spaces ("HEVC", "VP8 ").
DWORD VideoFourcc(const AVCodecParameters& codec);

// Returns the wave format tag of an audio codec: the container's own tag when the container
// stores RIFF tags and has one, else 0x0050 for MPEG audio layers 1 and 2, 0x0055 for layer 3,
// else the codec's RIFF tag; 0 (unknown) when it has none.
WORD WaveFormatTag(const AVCodecParameters& codec, bool containerTagsAreRiff);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_CODEC_TAGS_H_
