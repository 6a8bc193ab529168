// The header of an EBML element, as the walks read it: a variable-length ID of 1 to 4 bytes,
// kept with its length marker as the format's tables write IDs, then a variable-length size of
// 1 to 8 bytes, read without its marker.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MKV_EBML_FORMAT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MKV_EBML_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_walk.h"
#include "runtime/media/readers/common/read_budget.h"

namespace mediaplatform::mkv {

struct EbmlFormat {
  // The shortest header: a one-byte ID and a one-byte size.
  static constexpr std::size_t kLeadSize = 2;
  static constexpr std::size_t kMaxHeaderSize = 4 + 8;
  // libavformat keeps at most 16 levels of open elements, the Segment's children at the second.
  static constexpr int kMaxNesting = 16;

  // The ID's length and the size's, told by their first bytes; 0 for a first byte that marks no
  // length (a zero byte, or an ID longer than 4 bytes).
  std::size_t HeaderSize(std::span<const BYTE> header) const;
  // A size of all ones is unknown, which the format allows only for a Segment or a Cluster: it
  // runs to limit. Any other unknown size, or an end past 2^64, ends the list.
  std::optional<ElementPlace> Place(std::span<const BYTE> header, std::uint64_t begin,
                                    std::uint64_t limit) const;
  std::uint64_t NextAfter(const Element& element) const { return element.end; }
};

using EbmlWalk = ElementWalk<EbmlFormat>;
using HeldEbmlWalk = HeldWalk<EbmlFormat>;

// The one format object that every walk reads with.
inline constexpr EbmlFormat kEbmlFormat{};

// What one probe of a Matroska file may read: as the MP4 reader's, element headers far more than
// any real file's header elements hold, and 1 MiB in all, headers and the bodies read included.
inline constexpr ReadBudget kProbeBudget{.headers = 4096, .bytes = 1 << 20};

// The most tracks that are described: libavformat's reader refuses more streams than this.
inline constexpr std::size_t kMaxTracks = 100;

}  // namespace mediaplatform::mkv

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MKV_EBML_FORMAT_H_
