// Recognising one well-formed UTF-8 sequence at the start of a text.
#ifndef TARVELO_RUNTIME_TEXT_UTF8_SEQUENCE_H_
#define TARVELO_RUNTIME_TEXT_UTF8_SEQUENCE_H_

#include <cstddef>
#include <string_view>

namespace tarvelo::text {

// One character read from UTF-8: its code point and the number of bytes it takes.
struct Utf8Sequence {
  char32_t codePoint;
  std::size_t length;  // 0 when the text does not start with a well-formed sequence
};

// Reads the sequence at the start of a non-empty text; rejects overlong forms, surrogates and
// code points beyond U+10FFFF.
Utf8Sequence ReadUtf8Sequence(std::string_view text) noexcept;

}  // namespace tarvelo::text

#endif  // TARVELO_RUNTIME_TEXT_UTF8_SEQUENCE_H_
