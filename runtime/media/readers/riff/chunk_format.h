// The header of a RIFF chunk, as the walks read it: a little-endian code and 32-bit size, the
// size of an RF64 file's large chunks kept in its ds64 chunk.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_CHUNK_FORMAT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_CHUNK_FORMAT_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_walk.h"

namespace mediaplatform::riff {

// The file's little-endian structures are copied into format blocks as they are.
static_assert(std::endian::native == std::endian::little);

// The bytes of a chunk header: the code and the 32-bit size.
inline constexpr std::uint64_t kChunkHeaderSize = 8;
// Chunk headers one probe may read: far more than any real header holds, and a bound on the
// cost of a file made of nothing but tiny chunks.
inline constexpr int kMaxChunkHeaders = 1024;

// The 32-bit size of a field whose value an RF64 or BW64 file keeps in its ds64 chunk.
inline constexpr std::uint32_t kSizeInDs64 = 0xFFFFFFFF;

// The 64-bit size that a ds64 chunk keeps for the chunks of one code.
struct WideChunkSize {
  std::uint32_t id = 0;
  std::uint64_t size = 0;
};

class ChunkFormat {
 public:
  static constexpr std::size_t kLeadSize = kChunkHeaderSize;
  static constexpr std::size_t kMaxHeaderSize = kChunkHeaderSize;
  // RIFF, a header list, a stream list and their chunks: deeper lists are not walked.
  static constexpr int kMaxNesting = 10;

  // wideSizes: the ds64 chunk's sizes, for the headers that refer to it; the first for a code
  // counts. They must outlive the format.
  explicit ChunkFormat(std::span<const WideChunkSize> wideSizes = {}) : wideSizes_(wideSizes) {}

  std::size_t HeaderSize(std::span<const BYTE>) const { return kLeadSize; }
  std::optional<ElementPlace> Place(std::span<const BYTE> header, std::uint64_t begin,
                                    std::uint64_t limit) const;
  // An odd-sized body is followed by a pad byte.
  std::uint64_t NextAfter(const Element& chunk) const;

  // Returns the size of a chunk's body as its header declares it: its ds64 size whole where the
  // chunk's end, kept at the last offset there is, leaves less.
  std::uint64_t DeclaredSize(const Element& chunk) const;

 private:
  // Returns the ds64 size of the chunks of a code; none when the table gives none.
  std::optional<std::uint64_t> WideSize(std::uint32_t id) const;

  std::span<const WideChunkSize> wideSizes_;
};

using ChunkWalk = ElementWalk<ChunkFormat>;

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_CHUNK_FORMAT_H_
