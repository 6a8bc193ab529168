#include <cstring>
#include <string_view>

#include "platform/media_api.h"
#include "runtime/media/com/unicode.h"

// Both code pages are UTF-8 here. Bytes that are not valid UTF-8 always fail, as they do on
// the platform with MB_ERR_INVALID_CHARS; the flags are not examined otherwise.
extern "C" int WINAPI MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCCH text,
                                          int textBytes, LPWSTR wide, int wideChars) {
  if ((codePage != CP_ACP && codePage != CP_UTF8) || !text || textBytes == 0 || textBytes < -1 ||
      wideChars < 0 || (wideChars > 0 && !wide)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the text ends at its terminator, which is converted and counted too.
  const std::size_t bytes = textBytes == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(textBytes);
  std::string_view rest(text, bytes);
  long needed = 0;
  while (!rest.empty()) {
    const std::optional<char32_t> codePoint = mediaplatform::TakeUtf8CodePoint(rest);
    if (!codePoint) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
    needed += mediaplatform::Utf16Units(*codePoint);
  }
  if (wideChars == 0) return static_cast<int>(needed);
  if (needed > wideChars) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  rest = std::string_view(text, bytes);
  for (LPWSTR out = wide; !rest.empty();) {
    const char32_t codePoint = *mediaplatform::TakeUtf8CodePoint(rest);
    mediaplatform::WriteUtf16(codePoint, out);
    out += mediaplatform::Utf16Units(codePoint);
  }
  return static_cast<int>(needed);
}
