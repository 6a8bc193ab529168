/*
 * Converts between UTF-8, code points and UTF-16. TakeUtf8CodePoint eats one code point from the
 * front of a view, and Utf16Units and WriteUtf16 size and store it as UTF-16. Utf16ToUtf8 goes the
 * other way, joining surrogate pairs before AppendUtf8 encodes them. Both decoders reject bad
 * input with nullopt and put in no replacement character.
 */
#include "runtime/media/com/unicode.h"

#include <cstdint>

namespace mediaplatform {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;

bool IsSurrogate(char32_t c) { return c >= kSurrogateFirst && c <= kSurrogateLast; }

// Appends a code point's UTF-8 bytes.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::optional<char32_t> TakeUtf8CodePoint(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(text[0]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;  // below this the form is overlong
  if (lead < 0x80) {
    text.remove_prefix(1);
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;  // a continuation byte or 0xF8..0xFF cannot lead
  }
  // A sequence cut off by the end of the text fails here, before the loop could read past it.
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  // C0 80 decodes to 0, below the smallest value of 0x80 for two bytes, and so is refused as
  // overlong.
  if (value < smallest || value > kMaxCodePoint || IsSurrogate(value)) return std::nullopt;
  // The view shrinks only after every check has passed, which keeps it untouched on failure.
  text.remove_prefix(length);
  return value;
}

int Utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }

void WriteUtf16(char32_t codePoint, char16_t* out) {
  if (codePoint <= 0xFFFF) {
    out[0] = static_cast<char16_t>(codePoint);
    return;
  }
  // For U+1F600 the offset is 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200
  // give 0xDE00.
  const char32_t offset = codePoint - 0x10000;
  out[0] = static_cast<char16_t>(kSurrogateFirst + (offset >> 10));
  out[1] = static_cast<char16_t>(kLowSurrogateFirst + (offset & 0x3FF));
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= kSurrogateFirst && c < kLowSurrogateFirst) {
      if (i + 1 >= text.size() || text[i + 1] < kLowSurrogateFirst || text[i + 1] > kSurrogateLast)
        return std::nullopt;
      // The ++i uses up the low surrogate, so the loop does not meet it again as an unpaired one.
      c = 0x10000 + ((c - kSurrogateFirst) << 10) + (text[++i] - kLowSurrogateFirst);
    } else if (IsSurrogate(c)) {
      return std::nullopt;  // a low surrogate with no high one before it
    }
    AppendUtf8(c, out);
  }
  return out;
}

}  // namespace mediaplatform
