#include <cstring>
#include <string_view>

#include "platform/media_api.h"
#include "runtime/text/utf16_text.h"
#include "runtime/text/utf8_sequence.h"

// Both code pages are UTF-8 here. Bytes that are not valid UTF-8 always fail, as they do on
// the platform with MB_ERR_INVALID_CHARS; the flags are not examined otherwise.
extern "C" int WINAPI MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCCH text, int textBytes,
                                          LPWSTR wide, int wideChars) {
  if ((codePage != CP_ACP && codePage != CP_UTF8) || !text || textBytes == 0 || textBytes < -1 ||
      wideChars < 0 || (wideChars > 0 && !wide)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the text ends at its terminator, which is converted and counted too.
  const std::size_t bytes =
      textBytes == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(textBytes);
  std::string_view rest(text, bytes);
  long needed = 0;
  while (!rest.empty()) {
    const tarvelo::text::Utf8Sequence sequence = tarvelo::text::ReadUtf8Sequence(rest);
    if (sequence.length == 0) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
    needed += tarvelo::text::Utf16Units(sequence.codePoint);
    rest.remove_prefix(sequence.length);
  }
  if (wideChars == 0) return static_cast<int>(needed);
  if (needed > wideChars) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  rest = std::string_view(text, bytes);
  for (LPWSTR out = wide; !rest.empty();) {
    const tarvelo::text::Utf8Sequence sequence = tarvelo::text::ReadUtf8Sequence(rest);
    tarvelo::text::WriteUtf16(sequence.codePoint, out);
    out += tarvelo::text::Utf16Units(sequence.codePoint);
    rest.remove_prefix(sequence.length);
  }
  return static_cast<int>(needed);
}
