// The chunk headers of the big-endian chunked audio files, as the walks read them: a
// four-character code and a big-endian size, of 32 bits in an IFF file (AIFF, AIFF-C), where an
// odd-sized body is followed by a pad byte, or of 64 bits, signed, in a CAF file, where chunks
// follow one another unpadded and a data chunk's size of -1 runs to the end of the file.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_IFF_CHUNK_FORMAT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_IFF_CHUNK_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_walk.h"

namespace mediaplatform::iff {

enum class ChunkFamily { kIff, kCaf };

// The bytes of a chunk header: the code and the size.
inline constexpr std::uint64_t kIffChunkHeaderSize = 8;
inline constexpr std::uint64_t kCafChunkHeaderSize = 12;

template <ChunkFamily family>
class ChunkFormat {
 public:
  static constexpr std::size_t kLeadSize =
      family == ChunkFamily::kIff ? kIffChunkHeaderSize : kCafChunkHeaderSize;
  static constexpr std::size_t kMaxHeaderSize = kLeadSize;
  // The file's (or the FORM's) chunks only: none of them holds chunks that a reader walks.
  static constexpr int kMaxNesting = 1;

  std::size_t HeaderSize(std::span<const BYTE>) const { return kLeadSize; }
  // A size past the list's end, or a negative one but a CAF data chunk's -1 (which ends at
  // limit), makes an overrun.
  std::optional<ElementPlace> Place(std::span<const BYTE> header, std::uint64_t begin,
                                    std::uint64_t limit) const;
  std::uint64_t NextAfter(const Element& chunk) const;
};

using AiffChunkFormat = ChunkFormat<ChunkFamily::kIff>;
using CafChunkFormat = ChunkFormat<ChunkFamily::kCaf>;
inline constexpr AiffChunkFormat kAiffChunkFormat;
inline constexpr CafChunkFormat kCafChunkFormat;
using AiffChunkWalk = ElementWalk<AiffChunkFormat>;
using CafChunkWalk = ElementWalk<CafChunkFormat>;

}  // namespace mediaplatform::iff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_IFF_CHUNK_FORMAT_H_
