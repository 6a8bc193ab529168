/*
 * Steps through a tag from frame header to frame header, skipping each body by its stated size,
 * until a picture's name, padding or the tag's end settles the answer. Whatever it cannot follow
 * or read counts as a possible picture, so true is no proof of one.
 */
#include "runtime/media/readers/mpa/id3v2_pictures.h"

#include <array>
#include <span>
#include <string_view>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/id3v2_tag.h"

namespace mediaplatform::mpa {
namespace {

constexpr BYTE kUnsynchronisedFlag = 0x80;
constexpr BYTE kExtendedHeaderFlag = 0x40;
// The frames of one tag whose headers are read; a tag of more may hold a picture.
constexpr int kMaxFrames = 64;

// Seven bits count in each byte, high byte first: 00 00 02 01 gives 2 * 128 + 1 = 257.
std::uint32_t Syncsafe(ByteCursor& cursor) {
  std::uint32_t value = 0;
  for (BYTE byte : cursor.Take(4)) value = value << 7 | (byte & 0x7F);
  return value;
}

}  // namespace

bool TagMayHoldPicture(ElementReader& reader, std::uint64_t offset, std::span<const BYTE> tag) {
  ByteCursor sizeField(tag.subspan(6));
  const BYTE version = tag[3];
  const BYTE flags = tag[5];
  if (version < 2 || version > 4 || (flags & (kUnsynchronisedFlag | kExtendedHeaderFlag)))
    return true;
  // Version 2 frames have a three-character name and a three-byte size.
  const std::size_t headerSize = version == 2 ? 6 : 10;
  const std::string_view picture = version == 2 ? "PIC" : "APIC";
  std::uint64_t at = offset + kId3v2HeaderSize;
  const std::uint64_t end = at + Syncsafe(sizeField);
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    // Cannot wrap below zero, since at never passes end.
    if (end - at < headerSize) return false;
    std::array<BYTE, 10> header{};
    if (!reader.Read(at, std::span(header).first(headerSize))) return true;
    if (header[0] == 0) return false;  // the padding after the last frame
    const std::string_view name(reinterpret_cast<const char*>(header.data()), picture.size());
    if (name == picture) return true;
    ByteCursor cursor(std::span<const BYTE>(header).subspan(picture.size()));
    // The same size bytes 00 00 02 01 mean 513 in version 3 but 257 in version 4.
    const std::uint64_t body = version == 2   ? cursor.Be24()
                               : version == 3 ? cursor.Be32()
                                              : Syncsafe(cursor);
    // Checked before at moves, which keeps at within end for the next round's subtraction.
    if (body > end - at - headerSize) return true;
    at += headerSize + body;
  }
  return true;
}

}  // namespace mediaplatform::mpa
