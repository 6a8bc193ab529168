// Reads the decoder configuration of an MPEG-4 elementary stream descriptor (the `esds` box of
// an `mp4a` sample entry): its object type and its decoder-specific bytes.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_ELEMENTARY_DESCRIPTOR_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_ELEMENTARY_DESCRIPTOR_H_

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media_api.h"

namespace mediaplatform::mp4 {

struct DecoderConfig {
  int objectType = 0;
  std::vector<BYTE> specificInfo;  // empty when the descriptor carries none
};

// Reads the body of an `esds` box: the ES descriptor, then its decoder configuration
// descriptor. None when the decoder configuration is missing or any field runs past the box.
std::optional<DecoderConfig> ReadDecoderConfig(std::span<const BYTE> esds);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_ELEMENTARY_DESCRIPTOR_H_
