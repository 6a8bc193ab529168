// JSON strings from bytes that are mostly UTF-8.
#ifndef TARVELO_RUNTIME_TEXT_JSON_STRING_H_
#define TARVELO_RUNTIME_TEXT_JSON_STRING_H_

#include <string>
#include <string_view>

namespace tarvelo::text {

// Appends text as a JSON string: well-formed UTF-8 as it is, any other byte as \u00XX, and
// quotes, backslashes and control characters escaped (\b, \f, \n, \r and \t by their short
// forms).
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace tarvelo::text

#endif  // TARVELO_RUNTIME_TEXT_JSON_STRING_H_
