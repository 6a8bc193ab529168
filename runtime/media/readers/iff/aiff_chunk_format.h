// The header of an IFF chunk as AIFF and AIFF-C files hold it: a four-character code and a
// big-endian 32-bit size, an odd-sized body followed by a pad byte.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_IFF_AIFF_CHUNK_FORMAT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_IFF_AIFF_CHUNK_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_walk.h"

namespace mediaplatform::iff {

// The bytes of a chunk header: the code and the size.
inline constexpr std::uint64_t kIffChunkHeaderSize = 8;

class AiffChunkFormat {
 public:
  static constexpr std::size_t kLeadSize = kIffChunkHeaderSize;
  static constexpr std::size_t kMaxHeaderSize = kIffChunkHeaderSize;
  // The FORM's chunks only: none of them holds chunks that the reader walks.
  static constexpr int kMaxNesting = 1;

  std::size_t HeaderSize(std::span<const BYTE>) const { return kLeadSize; }
  std::optional<ElementPlace> Place(std::span<const BYTE> header, std::uint64_t begin,
                                    std::uint64_t limit) const;
  // An odd-sized body is followed by a pad byte.
  std::uint64_t NextAfter(const Element& chunk) const;
};

inline constexpr AiffChunkFormat kAiffChunkFormat;

using AiffChunkWalk = ElementWalk<AiffChunkFormat>;

}  // namespace mediaplatform::iff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_IFF_AIFF_CHUNK_FORMAT_H_
