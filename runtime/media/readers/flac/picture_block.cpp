// Places a FLAC picture's data by the lengths of the fields before it, as libavformat does.
#include "runtime/media/readers/flac/picture_block.h"

#include <array>

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::flac {
namespace {

// libavformat gives up on a block shorter than this, and on a MIME type of 64 bytes or more.
constexpr std::uint64_t kMinPictureBlock = 34;
constexpr std::uint32_t kMaxMimeLength = 63;
// The fields after the MIME type and before the description, and after the description: its
// length; the picture's width, height, depth and colours; the data's length.
constexpr std::uint64_t kDescriptionLengthSize = 4;
constexpr std::uint64_t kFieldsAfterDescription = 20;

// Reads the big-endian 32-bit field at offset in the block's body.
std::optional<std::uint32_t> FieldAt(ElementReader& reader, const Element& block,
                                     std::uint64_t offset) {
  std::array<BYTE, 4> field;
  if (!reader.Read(block.body + offset, field)) return std::nullopt;
  return ByteCursor(field).Be32();
}

}  // namespace

bool PictureDataInsideBlock(ElementReader& reader, const Element& block) {
  const std::uint64_t size = block.Size();
  if (size < kMinPictureBlock) return true;
  const std::optional<std::uint32_t> mimeLength = FieldAt(reader, block, 4);
  if (!mimeLength) return false;
  // The MIME type, the description's length and the fields after the description.
  if (*mimeLength == 0 || *mimeLength > kMaxMimeLength ||
      *mimeLength + kDescriptionLengthSize + kFieldsAfterDescription > size - 8)
    return true;
  const std::uint64_t descriptionAt = 8 + *mimeLength;
  const std::optional<std::uint32_t> descriptionLength = FieldAt(reader, block, descriptionAt);
  if (!descriptionLength) return false;
  const std::uint64_t afterLength = descriptionAt + kDescriptionLengthSize;
  if (*descriptionLength + kFieldsAfterDescription > size - afterLength) return true;
  const std::uint64_t dataLengthAt = afterLength + *descriptionLength + 16;
  const std::optional<std::uint32_t> dataLength = FieldAt(reader, block, dataLengthAt);
  return dataLength && *dataLength <= size - (dataLengthAt + 4);
}

}  // namespace mediaplatform::flac
