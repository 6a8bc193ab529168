/*
 * Writes code points as UTF-16 and turns UTF-16 into UTF-8 through one shared loop,
 * AppendUtf16AsUtf8. Its replace flag separates the two readers: Utf16ToUtf8 gives up at the first
 * unpaired surrogate, while the replacing forms carry on. Only the replacing forms stop at a zero
 * unit, which they look for before converting; Utf16ToUtf8 converts a zero like any other
 * character.
 */
#include "runtime/text/utf16_text.h"

#include <cstdint>

namespace tarvelo::text {
namespace {

constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kLowSurrogateLast = 0xDFFF;
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
  return unit >= kHighSurrogateFirst && unit < kLowSurrogateFirst;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= kLowSurrogateFirst && unit <= kLowSurrogateLast;
}

// Appends one code point as one to four UTF-8 bytes: a lead byte, then 6 bits a byte.
void AppendUtf8(std::string& out, char32_t code) {
  static constexpr unsigned char kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  // U+20AC is below 0x10000 and takes 2 continuation bytes: the lead is 0xE0 | 0x2 = 0xE2, then
  // come 0x82 and 0xAC.
  const int continuations = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  out += static_cast<char>(kLeadBits[continuations] | (code >> (6 * continuations)));
  // For ASCII the shift starts at -6, so the loop adds nothing.
  for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
    out += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
}

// Appends count UTF-16 units as UTF-8. An unpaired surrogate becomes U+FFFD when replace is
// set; otherwise it stops the conversion, which returns false.
template <class Unit>
bool AppendUtf16AsUtf8(std::string& out, const Unit* units, std::size_t count, bool replace) {
  std::size_t i = 0;
  while (i < count) {
    const char32_t unit = static_cast<std::uint16_t>(units[i++]);
    // i already points at the next unit, and the test against count comes before the read, so a
    // high surrogate at the very end counts as unpaired.
    const bool pairs =
        IsHighSurrogate(unit) && i < count && IsLowSurrogate(static_cast<std::uint16_t>(units[i]));
    if (pairs) {
      const char32_t low = static_cast<std::uint16_t>(units[i++]);
      // Each half carries 10 bits above 0x10000: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
      // U+1F600.
      AppendUtf8(out, 0x10000 + ((unit - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst));
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // out keeps what was appended before the bad unit, so a caller must discard it on false, as
      // Utf16ToUtf8 does.
      if (!replace) return false;
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return true;
}

template <class Unit>
std::string FieldToUtf8Replacing(const Unit* text, std::size_t maxUnits) {
  // The limit is tested before each unit is read, so a full field without a terminator is not read
  // past its end.
  std::size_t count = 0;
  while (count < maxUnits && text[count] != 0) ++count;
  std::string utf8;
  AppendUtf16AsUtf8(utf8, text, count, true);
  return utf8;
}

}  // namespace

int Utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }

void WriteUtf16(char32_t codePoint, char16_t* out) {
  if (codePoint <= 0xFFFF) {
    out[0] = static_cast<char16_t>(codePoint);
    return;
  }
  const char32_t offset = codePoint - 0x10000;
  // The inverse of the pair step above: U+1F600 has the offset 0xF600, whose upper bits are 0x3D
  // and lower ten bits 0x200.
  out[0] = static_cast<char16_t>(kHighSurrogateFirst + (offset >> 10));
  out[1] = static_cast<char16_t>(kLowSurrogateFirst + (offset & 0x3FF));
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
  std::string utf8;
  // Each unit gives at least one byte, so this is a lower bound and text beyond ASCII may still
  // grow the string.
  utf8.reserve(text.size());
  if (!AppendUtf16AsUtf8(utf8, text.data(), text.size(), false)) return std::nullopt;
  return utf8;
}

std::string Utf16ToUtf8Replacing(const char16_t* text, std::size_t maxUnits) {
  return FieldToUtf8Replacing(text, maxUnits);
}

#ifdef _WIN32
std::string Utf16ToUtf8Replacing(const wchar_t* text, std::size_t maxUnits) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide text is UTF-16 on Windows");
  return FieldToUtf8Replacing(text, maxUnits);
}
#endif

}  // namespace tarvelo::text
