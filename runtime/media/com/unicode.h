// UTF-8 and UTF-16 code points, strictly: no overlong forms, surrogates or values past U+10FFFF.
#ifndef TARVELO_RUNTIME_MEDIA_COM_UNICODE_H_
#define TARVELO_RUNTIME_MEDIA_COM_UNICODE_H_

#include <optional>
#include <string>
#include <string_view>

namespace mediaplatform {

// Decodes the code point at the front of text and drops its bytes; nullopt when they are not
// valid UTF-8 (text is then left as it was).
std::optional<char32_t> TakeUtf8CodePoint(std::string_view& text);

// Returns how many UTF-16 units a code point needs: 2 above U+FFFF, else 1.
int Utf16Units(char32_t codePoint);

// Writes a code point as one UTF-16 unit or a surrogate pair; out has Utf16Units room.
void WriteUtf16(char32_t codePoint, char16_t* out);

// Returns the UTF-8 form of UTF-16 text; nullopt when it holds an unpaired surrogate.
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_COM_UNICODE_H_
