// Reads the metadata block headers of FLAC files.
#include "runtime/media/readers/flac/metadata_block_format.h"

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::flac {
namespace {

constexpr std::uint32_t kLastBlockFlag = 0x80;

}  // namespace

std::optional<ElementPlace> MetadataBlockFormat::Place(std::span<const BYTE> header,
                                                       std::uint64_t begin, std::uint64_t) const {
  ByteCursor fields(header);
  const std::uint32_t type = fields.U8();
  const std::uint32_t size = fields.Be24();
  if (!fields.Ok()) return std::nullopt;
  // The size counts the body alone: a block at 4 with size 34 ends at 42. The limit is not checked
  // here.
  return ElementPlace{.type = type, .end = begin + kBlockHeaderSize + size};
}

bool IsLastBlock(const Element& block) { return (block.type & kLastBlockFlag) != 0; }

BlockType TypeOf(const Element& block) {
  // A first byte of 0x84 gives kVorbisComment with the flag set. Types 7 to 127 have no enumerator
  // and come back as their number.
  return static_cast<BlockType>(block.type & ~kLastBlockFlag);
}

}  // namespace mediaplatform::flac
