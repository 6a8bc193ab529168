// Reads RIFF chunk headers.
#include "runtime/media/readers/riff/chunk_format.h"

#include <algorithm>
#include <limits>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"

namespace mediaplatform::riff {

std::optional<ElementPlace> ChunkFormat::Place(std::span<const BYTE> header, std::uint64_t begin,
                                               std::uint64_t) const {
  ByteCursor fields(header);
  const std::uint32_t id = fields.Code();
  std::uint64_t size = fields.Le32();
  if (!fields.Ok()) return std::nullopt;
  if (size == kSizeInDs64) size = WideSize(id).value_or(size);
  // A size past 2^64 is an overrun of any list, as one past the list's end is.
  const std::uint64_t end =
      CheckedAdd(begin + kLeadSize, size).value_or(std::numeric_limits<std::uint64_t>::max());
  return ElementPlace{.type = id, .end = end};
}

std::uint64_t ChunkFormat::NextAfter(const Element& chunk) const {
  return CheckedAdd(chunk.end, chunk.Size() & 1)
      .value_or(std::numeric_limits<std::uint64_t>::max());
}

std::uint64_t ChunkFormat::DeclaredSize(const Element& chunk) const {
  // Only a ds64 size reaches the last offset: a 32-bit one ends far before it.
  if (chunk.end == std::numeric_limits<std::uint64_t>::max())
    return WideSize(chunk.type).value_or(chunk.Size());
  return chunk.Size();
}

std::optional<std::uint64_t> ChunkFormat::WideSize(std::uint32_t id) const {
  const auto wide = std::ranges::find(wideSizes_, id, &WideChunkSize::id);
  if (wide == wideSizes_.end()) return std::nullopt;
  return wide->size;
}

}  // namespace mediaplatform::riff
