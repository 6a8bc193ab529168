// Lays out format blocks: a fixed structure followed by the codec's own data.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_FORMAT_BLOCK_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_FORMAT_BLOCK_H_

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/media_api.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Returns a value limited to the range of a narrower unsigned field; negatives give 0.
template <std::unsigned_integral Field>
Field Clamped(std::int64_t value) {
  return static_cast<Field>(
      std::clamp<std::int64_t>(value, 0, std::numeric_limits<Field>::max()));
}

// Returns the codec's private data that follows the fixed structure (the bytes that a RIFF
// stream format carries after its header); empty when there is none.
std::span<const BYTE> CodecData(const AVCodecParameters& codec);

// Returns the first headSize bytes of head followed by tail, padded with zeros up to
// minimumSize.
std::vector<BYTE> FormatBlock(const void* head, std::size_t headSize, std::span<const BYTE> tail,
                              std::size_t minimumSize = 0);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_FORMAT_BLOCK_H_
