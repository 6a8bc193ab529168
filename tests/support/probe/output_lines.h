// The lines that a run of the command wrote, and the first of them that a run in plenty did not
// write and that the caller does not accept either: how a run under a fault shows a foreign
// or partial line.
#ifndef TARVELO_TESTS_SUPPORT_PROBE_OUTPUT_LINES_H_
#define TARVELO_TESTS_SUPPORT_PROBE_OUTPUT_LINES_H_

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo::test {

// Returns the lines of a text, each without its line break.
inline std::vector<std::string> OutputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Returns the first line of text that is neither a line of inPlenty nor one that accepted
// takes; "(an empty line)" for an empty one, and empty when there is none.
template <typename Accepted>
std::string ForeignLine(const std::string& text, const std::string& inPlenty, Accepted&& accepted) {
  const std::vector<std::string> plenty = OutputLines(inPlenty);
  for (const std::string& line : OutputLines(text)) {
    if (!accepted(line) && std::find(plenty.begin(), plenty.end(), line) == plenty.end()) {
      return line.empty() ? "(an empty line)" : line;
    }
  }
  return "";
}

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_PROBE_OUTPUT_LINES_H_
