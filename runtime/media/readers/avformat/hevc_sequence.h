// Reads the picture size that an HEVC sequence parameter set states.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_HEVC_SEQUENCE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_HEVC_SEQUENCE_H_

#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::avformat {

struct HevcSequence {
  int width = 0;  // the picture inside its conformance window
  int height = 0;
};

// Returns the size stated by the first sequence parameter set in a codec's private data,
// given as NAL units after start codes (Annex B) or as an HEVCDecoderConfigurationRecord;
// none when it holds none that can be read whole.
std::optional<HevcSequence> ReadHevcSequence(std::span<const BYTE> privateData);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_HEVC_SEQUENCE_H_
