// Names a table case after a text, such as a file name, in the letters and digits that
// GoogleTest allows in a test's name.
#ifndef TARVELO_TESTS_SUPPORT_FILES_CASE_LABEL_H_
#define TARVELO_TESTS_SUPPORT_FILES_CASE_LABEL_H_

#include <cctype>
#include <string>
#include <string_view>

namespace tarvelo::test {

// Returns the ASCII letters and digits of the text, in order.
inline std::string CaseLabel(std::string_view text) {
  std::string label;
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c))) label += c;
  return label;
}

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_FILES_CASE_LABEL_H_
