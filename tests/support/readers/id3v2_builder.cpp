// Writes an ID3v2 header, its body of padding and its footer.
#include "tests/support/readers/id3v2_builder.h"

namespace tarvelo::test {

Bytes Id3v2Tag(const Bytes& body, BYTE major, BYTE flags) {
  constexpr BYTE kFooterPresent = 0x10;
  Bytes size;
  for (int shift = 21; shift >= 0; shift -= 7)
    size.push_back(static_cast<BYTE>(body.size() >> shift & 0x7F));
  const Bytes footer =
      (flags & kFooterPresent) ? Join({Text("3DI"), Bytes{major, 0, flags}, size}) : Bytes{};
  return Join({Text("ID3"), Bytes{major, 0, flags}, size, body, footer});
}

}  // namespace tarvelo::test
