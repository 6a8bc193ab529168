// Writing a double the way the host shows numbers.
#ifndef TARVELO_RUNTIME_HOST_NUMBER_TEXT_H_
#define TARVELO_RUNTIME_HOST_NUMBER_TEXT_H_

#include <string>

namespace korvid {

// Returns the shortest text that reads back as the same double: "3", "1.5", "1e+300";
// "Inf", "-Inf" and "NaN" for the values that have no digits.
std::string NumberText(double value);

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_NUMBER_TEXT_H_
