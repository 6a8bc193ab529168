// The metadata block headers of a native FLAC file, as the reader's walk reads them: one byte of
// the last-block flag and the type, and a 24-bit big-endian size of the body that follows.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_FLAC_METADATA_BLOCK_FORMAT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_FLAC_METADATA_BLOCK_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_walk.h"

namespace mediaplatform::flac {

// The block types, as the low 7 bits of a header's first byte give them.
enum class BlockType : std::uint32_t {
  kStreamInfo = 0,
  kPadding = 1,
  kApplication = 2,
  kSeekTable = 3,
  kVorbisComment = 4,
  kCueSheet = 5,
  kPicture = 6,
};

inline constexpr std::size_t kBlockHeaderSize = 4;

class MetadataBlockFormat {
 public:
  static constexpr std::size_t kLeadSize = kBlockHeaderSize;
  static constexpr std::size_t kMaxHeaderSize = kBlockHeaderSize;
  // The blocks follow one another and hold no blocks.
  static constexpr int kMaxNesting = 1;

  std::size_t HeaderSize(std::span<const BYTE>) const { return kBlockHeaderSize; }
  // The element's type is the header's whole first byte, the last-block flag included: see
  // IsLastBlock and TypeOf.
  std::optional<ElementPlace> Place(std::span<const BYTE> header, std::uint64_t begin,
                                    std::uint64_t limit) const;
  std::uint64_t NextAfter(const Element& block) const { return block.end; }
};

inline constexpr MetadataBlockFormat kMetadataBlockFormat;
using MetadataBlockWalk = ElementWalk<MetadataBlockFormat>;

// Whether the block's header says that the frames follow it.
bool IsLastBlock(const Element& block);
BlockType TypeOf(const Element& block);

}  // namespace mediaplatform::flac

#endif  // TARVELO_RUNTIME_MEDIA_READERS_FLAC_METADATA_BLOCK_FORMAT_H_
