// Builds ID3v2 tags.
#include "tests/support/readers/id3v2_tag_builder.h"

#include <algorithm>

namespace tarvelo::test {
namespace {

Bytes Syncsafe(std::uint32_t size) {
  return {static_cast<BYTE>(size >> 21 & 0x7F), static_cast<BYTE>(size >> 14 & 0x7F),
          static_cast<BYTE>(size >> 7 & 0x7F), static_cast<BYTE>(size & 0x7F)};
}

}  // namespace

Bytes Id3v2Tag(BYTE version, BYTE flags, std::uint32_t bodySize) {
  const Bytes title = Join({Bytes{0}, Text("tone")});
  const Bytes frame =
      Join({Text("TIT2"), Be32(static_cast<std::uint32_t>(title.size())), Filler(2), title});
  const auto size = std::max(bodySize, static_cast<std::uint32_t>(frame.size()));
  const Bytes fields = Join({Bytes{version, 0, flags}, Syncsafe(size)});
  const Bytes footer = (flags & kId3Footer) ? Join({Text("3DI"), fields}) : Bytes{};
  return Join({Text("ID3"), fields, frame, Filler(size - frame.size()), footer});
}

}  // namespace tarvelo::test
