// Finds the channel mask among a FLAC file's comments.
#include "runtime/media/readers/flac/comment_block.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <string_view>

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::flac {
namespace {

constexpr std::string_view kMaskName = "WAVEFORMATEXTENSIBLE_CHANNEL_MASK";
constexpr std::string_view kPictureName = "METADATA_BLOCK_PICTURE";
// libavformat ignores a mask of none or of channels beyond the 18 it names.
constexpr std::uint64_t kKnownChannels = 0x3FFFF;

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

// The mask's value in decimal or, after "0x", hexadecimal digits, as strtol reads them; none
// for any other form. Values past the known channels read as past them.
std::optional<std::uint64_t> MaskValue(std::string_view text) {
  // A leading 0 makes strtol read octal digits.
  if (text.size() > 1 && text[0] == '0' && text[1] != 'x' && text[1] != 'X') return std::nullopt;
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  std::uint64_t value = 0;
  for (char c : text) {
    const auto digit = static_cast<unsigned char>(c);
    if (!(base == 16 ? std::isxdigit(digit) : std::isdigit(digit))) return std::nullopt;
    const std::uint64_t number =
        std::isdigit(digit) ? digit - '0' : std::tolower(digit) - 'a' + std::uint64_t{10};
    value = std::min(value * base + number, kKnownChannels + 1);
  }
  return value;
}

}  // namespace

std::optional<MaskStatement> ReadMaskStatement(std::span<const BYTE> body) {
  MaskStatement found;
  ByteCursor fields(body);
  const std::uint32_t vendor = fields.Le32();
  // libavformat reads no comment of a block whose vendor string leaves no room for the count.
  if (!fields.Ok() || fields.Remaining() < 4 || vendor > fields.Remaining() - 4) return found;
  fields.Skip(vendor);
  for (std::uint32_t count = fields.Le32(); count > 0 && fields.Has(4); --count) {
    const std::uint32_t size = fields.Le32();
    if (size > fields.Remaining()) break;  // a negative size too
    const std::span<const BYTE> comment = fields.Take(size);
    const std::string_view text(reinterpret_cast<const char*>(comment.data()), comment.size());
    const std::size_t equals = text.find('=');
    // A comment without a name or a value is skipped.
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == text.size()) continue;
    // libavformat keeps the name as a C string, up to a NUL.
    const std::string_view name = text.substr(0, std::min(equals, text.find('\0')));
    if (SameName(name, kPictureName)) return std::nullopt;
    if (!SameName(name, kMaskName)) continue;
    const std::optional<std::uint64_t> mask = MaskValue(text.substr(equals + 1));
    if (!mask) return std::nullopt;
    ++found.statements;
    if (*mask != 0 && *mask <= kKnownChannels)
      found.channels = static_cast<std::uint32_t>(std::popcount(*mask));
  }
  return found;
}

}  // namespace mediaplatform::flac
