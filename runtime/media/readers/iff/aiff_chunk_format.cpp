// Reads IFF chunk headers.
#include "runtime/media/readers/iff/aiff_chunk_format.h"

#include <limits>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"

namespace mediaplatform::iff {

std::optional<ElementPlace> AiffChunkFormat::Place(std::span<const BYTE> header,
                                                   std::uint64_t begin, std::uint64_t) const {
  ByteCursor fields(header);
  const std::uint32_t code = fields.Code();
  const std::uint32_t size = fields.Be32();
  if (!fields.Ok()) return std::nullopt;
  // An end past 2^64 is an overrun of any list, as one past the list's end is.
  const std::uint64_t end = CheckedAdd(begin + kLeadSize, std::uint64_t{size})
                                .value_or(std::numeric_limits<std::uint64_t>::max());
  return ElementPlace{.type = code, .end = end};
}

std::uint64_t AiffChunkFormat::NextAfter(const Element& chunk) const {
  return CheckedAdd(chunk.end, chunk.Size() & 1)
      .value_or(std::numeric_limits<std::uint64_t>::max());
}

}  // namespace mediaplatform::iff
