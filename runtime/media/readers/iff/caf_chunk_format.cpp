// Reads CAF chunk headers.
#include "runtime/media/readers/iff/caf_chunk_format.h"

#include <limits>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/fourcc.h"

namespace mediaplatform::iff {
namespace {

// Turns a chunk's 12-byte header into its type and end offset for the chunk walk; a size that
// cannot be placed gets the largest offset as its end, so it overruns the list instead of wrapping
// round.
constexpr std::int64_t kSizeToTheEnd = -1;

}  // namespace

std::optional<ElementPlace> CafChunkFormat::Place(std::span<const BYTE> header, std::uint64_t begin,
                                                  std::uint64_t limit) const {
  ByteCursor fields(header);
  const std::uint32_t code = fields.Code();
  const auto size = static_cast<std::int64_t>(fields.Be64());
  if (!fields.Ok()) return std::nullopt;
  constexpr std::uint64_t kPastAnyList = std::numeric_limits<std::uint64_t>::max();
  if (size < 0) {
    const bool toTheEnd = code == Fourcc("data") && size == kSizeToTheEnd;
    return ElementPlace{.type = code, .end = toTheEnd ? limit : kPastAnyList};
  }
  // The size counts the body alone, so the header is added: a chunk at 52 with size 100 ends at
  // 164.
  const std::uint64_t end =
      CheckedAdd(begin + kLeadSize, static_cast<std::uint64_t>(size)).value_or(kPastAnyList);
  return ElementPlace{.type = code, .end = end};
}

}  // namespace mediaplatform::iff
