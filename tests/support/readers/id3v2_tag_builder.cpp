#include "tests/support/readers/id3v2_tag_builder.h"

namespace tarvelo::test {
namespace {

Bytes Syncsafe(std::size_t size) {
  return {static_cast<BYTE>(size >> 21 & 0x7F), static_cast<BYTE>(size >> 14 & 0x7F),
          static_cast<BYTE>(size >> 7 & 0x7F), static_cast<BYTE>(size & 0x7F)};
}

}  // namespace

Bytes Id3v2Tag(BYTE version, const Bytes& frames, std::size_t padding, BYTE flags) {
  const std::size_t size = frames.size() + padding;
  const Bytes fields = Join({Bytes{version, 0, flags}, Syncsafe(size)});
  Bytes tag = Join({Text("ID3"), fields, frames, Filler(padding)});
  if (flags & kId3v2FooterFlag) tag = Join({tag, Text("3DI"), fields});
  return tag;
}

Bytes Id3v2TextFrame(BYTE version, std::string_view id, std::string_view text) {
  const Bytes data = Join({Bytes{3}, Text(text)});  // UTF-8
  const Bytes size =
      version == 4 ? Syncsafe(data.size()) : Be32(static_cast<std::uint32_t>(data.size()));
  return Join({Text(id), size, Filler(2), data});
}

Bytes Id3v2PictureFrame(std::size_t pictureBytes) {
  // UTF-8 text, the type, a front cover (3) and an empty description, then the picture: a
  // JPEG's start marker and bytes that are not zero, as a picture's are.
  const Bytes head = Join({Bytes{3}, Text("image/jpeg"), Filler(1), Bytes{3}, Filler(1)});
  Bytes picture = Join({Bytes{0xFF, 0xD8, 0xFF, 0xE0}, Filler(pictureBytes - 4, 0x5A)});
  const Bytes data = Join({head, picture});
  return Join({Text("APIC"), Be32(static_cast<std::uint32_t>(data.size())), Filler(2), data});
}

}  // namespace tarvelo::test
