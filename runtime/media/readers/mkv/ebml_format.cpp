// Reads EBML element headers.
#include "runtime/media/readers/mkv/ebml_format.h"

#include <bit>

#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/mkv/element_ids.h"

namespace mediaplatform::mkv {
namespace {

// Turns an element's first bytes into its ID and the offset where it ends. HeaderSize finds from
// the marker bits how many bytes the header takes, and Place then decodes the span as one whole
// header. Place takes the size's length from what is left after the ID, so the span must be
// exactly as long as HeaderSize said.
constexpr std::size_t kMaxIdLength = 4;
constexpr std::size_t kMaxSizeLength = 8;

// The length that a variable-length number's first byte marks; 0 when it marks none.
std::size_t MarkedLength(BYTE first) { return first == 0 ? 0 : std::countl_zero(first) + 1; }

}  // namespace

std::size_t EbmlFormat::HeaderSize(std::span<const BYTE> header) const {
  const std::size_t idLength = MarkedLength(header[0]);
  if (idLength == 0 || idLength > kMaxIdLength) return 0;
  // The size's first byte is not in the span yet, so this asks for just enough to see it.
  if (header.size() <= idLength) return idLength + 1;
  const std::size_t sizeLength = MarkedLength(header[idLength]);
  if (sizeLength == 0) return 0;
  return idLength + sizeLength;
}

std::optional<ElementPlace> EbmlFormat::Place(std::span<const BYTE> header, std::uint64_t begin,
                                              std::uint64_t limit) const {
  const std::size_t idLength = MarkedLength(header[0]);
  std::uint32_t id = 0;
  for (std::size_t i = 0; i < idLength; ++i) id = id << 8 | header[i];
  const std::span<const BYTE> sizeBytes = header.subspan(idLength);
  const std::size_t sizeLength = sizeBytes.size();
  // Clears the marker bit: 0x40 0x02 gives 0x40 & 0x3F = 0, then 0 << 8 | 2 = 2.
  std::uint64_t size = sizeBytes[0] & (0xFFu >> sizeLength);
  for (BYTE byte : sizeBytes.subspan(1)) size = size << 8 | byte;
  static_assert(kMaxSizeLength * 7 < 64);
  // Each size byte carries 7 value bits, so one byte gives 127, which is 0xFF without its marker.
  const std::uint64_t unknown = (std::uint64_t{1} << (7 * sizeLength)) - 1;
  if (size == unknown) {
    if (id != kSegment && id != kCluster) return std::nullopt;
    return ElementPlace{.type = id, .end = limit};
  }
  const std::optional<std::uint64_t> end = CheckedAdd<std::uint64_t>(begin + header.size(), size);
  if (!end) return std::nullopt;
  return ElementPlace{.type = id, .end = *end};
}

}  // namespace mediaplatform::mkv
