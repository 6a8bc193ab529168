// Reads the channel count and sampling rate that an MPEG-4 AudioSpecificConfig (the decoder
// configuration of AAC in MP4) states.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_MPEG4_AUDIO_CONFIG_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_MPEG4_AUDIO_CONFIG_H_

#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::mp4 {

struct AacConfig {
  int channels = 0;
  int sampleRate = 0;  // the SBR output rate when the configuration signals one
};

// Reads the configuration as a decoder would to learn what it outputs: the core object type,
// the explicit SBR/PS signalling and the backward-compatible SBR sync extension. None for a
// configuration that runs short, names no channel layout or rate, or is not AAC (ALS, the MP3
// layers on MPEG-4).
std::optional<AacConfig> ReadAacConfig(std::span<const BYTE> config);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_MPEG4_AUDIO_CONFIG_H_
