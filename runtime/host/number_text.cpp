// Shortest round-trip number text.
#include "runtime/host/number_text.h"

#include <charconv>
#include <cmath>

namespace korvid {

std::string NumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  char buffer[32];  // the longest shortest form of a double is 24 characters
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

}  // namespace korvid
