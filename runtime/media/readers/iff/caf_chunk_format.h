// The header of a CAF chunk: a four-character code and a big-endian signed 64-bit size; the
// data chunk's size may be -1, for samples that run to the end of the file.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_CHUNK_FORMAT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_CHUNK_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_walk.h"

namespace mediaplatform::iff {

// The bytes of a chunk header: the code and the size.
inline constexpr std::uint64_t kCafChunkHeaderSize = 12;

class CafChunkFormat {
 public:
  static constexpr std::size_t kLeadSize = kCafChunkHeaderSize;
  static constexpr std::size_t kMaxHeaderSize = kCafChunkHeaderSize;
  // The file's chunks only: none of them holds chunks.
  static constexpr int kMaxNesting = 1;

  std::size_t HeaderSize(std::span<const BYTE>) const { return kLeadSize; }
  // A data chunk of size -1 ends at limit; any other negative size overruns it.
  std::optional<ElementPlace> Place(std::span<const BYTE> header, std::uint64_t begin,
                                    std::uint64_t limit) const;
  // Chunks follow one another without padding.
  std::uint64_t NextAfter(const Element& chunk) const { return chunk.end; }
};

inline constexpr CafChunkFormat kCafChunkFormat;

using CafChunkWalk = ElementWalk<CafChunkFormat>;

}  // namespace mediaplatform::iff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_CHUNK_FORMAT_H_
