// Reads the chunk headers of IFF and CAF files.
#include "runtime/media/readers/iff/chunk_format.h"

#include <limits>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/fourcc.h"

namespace mediaplatform::iff {
namespace {

// Turns a chunk header into the end of its body and the start of the next chunk, for both header
// families. Sizes that overflow or make no sense become the largest 64-bit offset, so they show up
// as an overrun instead of wrapping round to an earlier offset.
constexpr std::uint64_t kPastAnyList = std::numeric_limits<std::uint64_t>::max();
constexpr std::int64_t kSizeToTheEnd = -1;

}  // namespace

template <ChunkFamily family>
std::optional<ElementPlace> ChunkFormat<family>::Place(std::span<const BYTE> header,
                                                       std::uint64_t begin,
                                                       std::uint64_t limit) const {
  ByteCursor fields(header);
  const std::uint32_t code = fields.Code();
  const std::int64_t size = family == ChunkFamily::kIff ? std::int64_t{fields.Be32()}
                                                        : static_cast<std::int64_t>(fields.Be64());
  if (!fields.Ok()) return std::nullopt;
  // Only a CAF size can be negative: the 32-bit IFF size is widened unsigned, so 0xFFFFFFFF stays
  // 4294967295.
  if (size < 0) {
    const bool toTheEnd = code == Fourcc("data") && size == kSizeToTheEnd;
    return ElementPlace{.type = code, .end = toTheEnd ? limit : kPastAnyList};
  }
  const std::uint64_t end =
      CheckedAdd(begin + kLeadSize, static_cast<std::uint64_t>(size)).value_or(kPastAnyList);
  return ElementPlace{.type = code, .end = end};
}

template <ChunkFamily family>
std::uint64_t ChunkFormat<family>::NextAfter(const Element& chunk) const {
  if (family == ChunkFamily::kCaf) return chunk.end;
  // An IFF chunk at 12 with a 5-byte body ends at 12 + 8 + 5 = 25; the pad byte puts the next at
  // 26.
  return CheckedAdd(chunk.end, chunk.Size() & 1).value_or(kPastAnyList);
}

// The member templates are defined in this source file, so other files can link only to the
// families instantiated here.
template class ChunkFormat<ChunkFamily::kIff>;
template class ChunkFormat<ChunkFamily::kCaf>;

}  // namespace mediaplatform::iff
