#include "module/entry/raise.h"

#include <algorithm>
#include <cstring>

#include "platform/host_api.h"

namespace {

constexpr const char* kSystemErrorSeparator = "\n    System error: ";

// Appends text to the zero-terminated text in a block of the given size, cutting whatever
// does not fit before the terminator.
void AppendCut(char* block, std::size_t size, const char* text) {
  const std::size_t used = std::strlen(block);
  const std::size_t kept = std::min(std::strlen(text), size - 1 - used);
  std::memcpy(block + used, text, kept);
  block[used + kept] = '\0';
}

}  // namespace

void RaiseWithSystemText(HRESULT status, const char* identifier, const char* message) {
  char systemText[MAX_ERROR_TEXT_LEN] = {};
  if (AMGetErrorTextA(status, systemText, MAX_ERROR_TEXT_LEN) == 0)
    vokErrMsgIdAndTxt(identifier, message);
  systemText[MAX_ERROR_TEXT_LEN - 1] = '\0';

  // The block becomes the host's with the error.
  char* decorated = static_cast<char*>(zyMalloc(MAX_ERROR_TEXT_LEN));
  decorated[0] = '\0';
  AppendCut(decorated, MAX_ERROR_TEXT_LEN, message);
  AppendCut(decorated, MAX_ERROR_TEXT_LEN, kSystemErrorSeparator);
  AppendCut(decorated, MAX_ERROR_TEXT_LEN, systemText);
  vokErrMsgIdAndTxt(identifier, decorated);
}
