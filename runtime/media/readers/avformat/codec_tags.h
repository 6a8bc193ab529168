// Finds the platform's codes for a stream's codec: four-character codes for video, wave format
// tags for audio.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_CODEC_TAGS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_CODEC_TAGS_H_

#include "platform/media_api.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// What the codec tags that a container stores are.
enum class ContainerTags {
  kOwnCodes,   // four-character codes of its own where it has them (avc1 in MP4)
  kRiffCodes,  // RIFF codes (ASF, Matroska's VfW and ACM tracks)
  kNoCodes,    // numbers that name no codec: MPEG-TS stream types and registration descriptors
};

// Returns the four-character code of a video codec: the container's own tag when it has codes
// of its own and the tag is four printable characters, else the codec's RIFF code, else the first
// four letters and digits of the codec's name in capitals, padded with spaces ("HEVC", "VP8 ").
DWORD VideoFourcc(const AVCodecParameters& codec, ContainerTags tags);

// Returns the wave format tag of an audio codec: the container's own tag when the container
// stores RIFF codes and has one, else 0x0050 for MPEG audio layers 1 and 2, 0x0055 for layer 3,
// 0x0001 (PCM) for signed and big-endian integer PCM, 0x0003 (IEEE float) for big-endian
// float, else the codec's RIFF tag (A-law 0x0006, mu-law 0x0007); 0 (unknown) when it has none.
WORD WaveFormatTag(const AVCodecParameters& codec, ContainerTags tags);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_CODEC_TAGS_H_
