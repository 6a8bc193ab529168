// The platform's text for a status, replaced for a test.
#ifndef TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_ERROR_TEXT_H_
#define TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_ERROR_TEXT_H_

#include <optional>
#include <string>

#include "platform/media_api.h"

namespace tarvelo::test {

// Makes AMGetErrorTextA give this text for the status; none restores the platform's own.
void SetErrorText(HRESULT status, std::optional<std::string> text);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_ERROR_TEXT_H_
