// UTF-16: code points written as UTF-16, and UTF-16 text read as UTF-8, either strictly (an
// unpaired surrogate refuses the text) or for display (it becomes U+FFFD).
#ifndef TARVELO_RUNTIME_TEXT_UTF16_TEXT_H_
#define TARVELO_RUNTIME_TEXT_UTF16_TEXT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo::text {

// Returns how many UTF-16 units a code point needs: 2 above U+FFFF, else 1.
int Utf16Units(char32_t codePoint);

// Writes a code point as one UTF-16 unit or a surrogate pair; out has Utf16Units room.
void WriteUtf16(char32_t codePoint, char16_t* out);

// Returns the UTF-8 form of UTF-16 text; nullopt when it holds an unpaired surrogate.
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

// Returns zero-terminated UTF-16 text, at most maxUnits units of it, as UTF-8; an unpaired
// surrogate (a pair cut by the limit included) becomes U+FFFD.
std::string Utf16ToUtf8Replacing(const char16_t* text, std::size_t maxUnits);
#ifdef _WIN32
// The same for the system's wide text, whose units are UTF-16 on Windows.
std::string Utf16ToUtf8Replacing(const wchar_t* text, std::size_t maxUnits);
#endif

}  // namespace tarvelo::text

#endif  // TARVELO_RUNTIME_TEXT_UTF16_TEXT_H_
