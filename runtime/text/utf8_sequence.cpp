// UTF-8 recognition, after the table of well-formed byte sequences in the Unicode standard.
#include "runtime/text/utf8_sequence.h"

namespace tarvelo::text {
namespace {

// Returns the byte at a position as an unsigned value.
unsigned ByteAt(std::string_view text, std::size_t index) noexcept {
  return static_cast<unsigned char>(text[index]);
}

}  // namespace

Utf8Sequence ReadUtf8Sequence(std::string_view text) noexcept {
  const unsigned lead = ByteAt(text, 0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  unsigned low = 0x80;  // the range allowed for the second byte
  unsigned high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0, 0};
  }
  if (text.size() < length) return {0, 0};
  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t index = 1; index < length; ++index) {
    const unsigned byte = ByteAt(text, index);
    if (byte < (index == 1 ? low : 0x80) || byte > (index == 1 ? high : 0xBF)) return {0, 0};
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  return {codePoint, length};
}

}  // namespace tarvelo::text
