// Makes the media type that the platform's splitters offer for an audio format chunk.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_AUDIO_MEDIA_TYPE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_AUDIO_MEDIA_TYPE_H_

#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform::riff {

// Makes the audio stream of a WAVEFORMATEX chunk body (`fmt ` or strf); none when the body is
// too short for the structure it declares.
std::optional<StreamLayout> AudioStreamLayout(std::span<const BYTE> waveFormat);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_AUDIO_MEDIA_TYPE_H_
