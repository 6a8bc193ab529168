/*
 * Decodes UTF-16 one code point at a time, joining surrogate pairs, and appends each as UTF-8
 * until a zero unit or the limit.
 */
#include "tools/graph/utf16_text.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Appends one code point as one to four UTF-8 bytes: a lead byte, then 6 bits a byte.
void AppendUtf8(std::string& out, char32_t code) {
  static constexpr unsigned char kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  const int continuations = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  // U+20AC has two continuations: the lead is 0xE0 | 0x2, then come 0x82 and 0xAC. Below 0x80 the
  // loop does not run.
  out += static_cast<char>(kLeadBits[continuations] | (code >> (6 * continuations)));
  for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
    out += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
}

}  // namespace

std::string Utf16ToUtf8(const WCHAR* text, std::size_t maxUnits) {
  std::string utf8;
  std::size_t i = 0;
  while (i < maxUnits && text[i] != 0) {
    const char32_t unit = static_cast<std::uint16_t>(text[i++]);
    // The limit is tested before the next unit is read. A unit that does not pair stays unconsumed
    // for the next turn.
    const bool pairs = IsHighSurrogate(unit) && i < maxUnits &&
                       IsLowSurrogate(static_cast<std::uint16_t>(text[i]));
    if (pairs) {
      const char32_t low = static_cast<std::uint16_t>(text[i++]);
      // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    } else {
      AppendUtf8(utf8, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
    }
  }
  return utf8;
}
