// Lays out format blocks: a fixed structure followed by the codec's own data. Shared by every
// reader that builds media types, whatever it learns the stream's facts from.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_FORMAT_BLOCK_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_FORMAT_BLOCK_H_

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/media_api.h"

namespace mediaplatform {

// Returns a value limited to the range of a narrower unsigned field; negatives give 0.
template <std::unsigned_integral Field>
Field Clamped(std::int64_t value) {
  return static_cast<Field>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<Field>::max()));
}

// Returns the first headSize bytes of head followed by tail, padded with zeros up to
// minimumSize.
std::vector<BYTE> FormatBlock(const void* head, std::size_t headSize, std::span<const BYTE> tail,
                              std::size_t minimumSize = 0);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_FORMAT_BLOCK_H_
