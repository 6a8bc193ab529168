// The header of an ISO media box, as the walks read it: a 32-bit size, the type, and a 64-bit
// size after them when the 32-bit one is 1.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_BOX_FORMAT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_BOX_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_walk.h"
#include "runtime/media/readers/common/read_budget.h"

namespace mediaplatform::mp4 {

struct BoxFormat {
  static constexpr std::size_t kLeadSize = 8;
  static constexpr std::size_t kMaxHeaderSize = 16;
  // Top-level boxes lie at depth 1, and libavformat refuses a file that nests boxes deeper than
  // this, so walks need no more stack.
  static constexpr int kMaxNesting = 10;

  // 16 when the 32-bit size calls for a 64-bit one, else 8.
  std::size_t HeaderSize(std::span<const BYTE> header) const;
  // A 32-bit size of 0 runs to limit, and so, as libavformat counts, does a 64-bit size of 8; a
  // size smaller than the header cannot be one and ends the list, as does an end past 2^64.
  std::optional<ElementPlace> Place(std::span<const BYTE> header, std::uint64_t begin,
                                    std::uint64_t limit) const;
  std::uint64_t NextAfter(const Element& box) const { return box.end; }
};

using BoxWalk = ElementWalk<BoxFormat>;
using HeldBoxWalk = HeldWalk<BoxFormat>;

// The one format object that every box walk reads with.
inline constexpr BoxFormat kBoxFormat{};

// What one probe of an ISO media file may read: box headers far more than any real movie header
// holds, which bounds the cost of a file made of nothing but tiny boxes, and 1 MiB in all,
// headers and the bodies read included.
inline constexpr ReadBudget kProbeBudget{.headers = 4096, .bytes = 1 << 20};

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_BOX_FORMAT_H_
