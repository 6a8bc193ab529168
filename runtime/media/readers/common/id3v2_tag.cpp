/*
 * Works out from a tag's ten header bytes alone how many bytes a reader must skip to pass the
 * whole tag.
 */
#include "runtime/media/readers/common/id3v2_tag.h"

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform {

namespace {

constexpr BYTE kFooterPresent = 0x10;
constexpr std::uint64_t kFooterSize = 10;

}  // namespace

std::optional<std::uint64_t> Id3v2TagSize(std::span<const BYTE> lead) {
  ByteCursor cursor(lead);
  const std::span<const BYTE> magic = cursor.Take(3);
  const std::uint8_t major = cursor.U8();
  const std::uint8_t revision = cursor.U8();
  const std::uint8_t flags = cursor.U8();
  const std::span<const BYTE> size = cursor.Take(4);
  // The cursor's state is tested first, so magic is indexed only when all ten bytes were there.
  if (!cursor.Ok() || magic[0] != 'I' || magic[1] != 'D' || magic[2] != '3' || major == 0xFF ||
      revision == 0xFF) {
    return std::nullopt;
  }
  std::uint64_t body = 0;
  for (BYTE byte : size) {
    if (byte & 0x80) return std::nullopt;
    // Seven bits a byte, highest first: 00 00 02 01 gives 2 * 128 + 1 = 257, so the tag takes 267
    // bytes, or 277 with a footer.
    body = body << 7 | byte;
  }
  return kId3v2HeaderSize + body + ((flags & kFooterPresent) ? kFooterSize : 0);
}

}  // namespace mediaplatform
