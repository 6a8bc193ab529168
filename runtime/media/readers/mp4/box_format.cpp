// Reads ISO media box headers.
#include "runtime/media/readers/mp4/box_format.h"

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"

namespace mediaplatform::mp4 {
namespace {

constexpr std::uint64_t kSizeToTheEnd = 0;
constexpr std::uint64_t kSizeIsLarge = 1;

}  // namespace

std::size_t BoxFormat::HeaderSize(std::span<const BYTE> header) const {
  ByteCursor fields(header);
  return fields.Be32() == kSizeIsLarge ? kMaxHeaderSize : kLeadSize;
}

// The header must be HeaderSize bytes long, since its length is also the smallest size accepted.
// limit serves only the sizes that run to it; a stated end may lie past it. A size of 24 at begin
// 100 gives an end of 124.
std::optional<ElementPlace> BoxFormat::Place(std::span<const BYTE> header, std::uint64_t begin,
                                             std::uint64_t limit) const {
  ByteCursor fields(header);
  std::uint64_t size = fields.Be32();
  const std::uint32_t type = fields.Code();
  if (size == kSizeIsLarge) {
    size = fields.Be64();
    // This comes before the check against header.size(), which would refuse 8 for a 16-byte
    // header.
    if (size == kLeadSize) return ElementPlace{.type = type, .end = limit};
  } else if (size == kSizeToTheEnd) {
    return ElementPlace{.type = type, .end = limit};
  }
  if (!fields.Ok() || size < header.size()) return std::nullopt;
  const std::optional<std::uint64_t> end = CheckedAdd(begin, size);
  if (!end) return std::nullopt;
  return ElementPlace{.type = type, .end = *end};
}

}  // namespace mediaplatform::mp4
