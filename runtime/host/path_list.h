// The paths of a --files-from list, read one at a time, each within a bound, so that a list of
// any length, or one that never ends, takes no more memory than one path.
#ifndef TARVELO_RUNTIME_HOST_PATH_LIST_H_
#define TARVELO_RUNTIME_HOST_PATH_LIST_H_

#include <array>
#include <cstddef>
#include <istream>
#include <string>

namespace korvid {

// The longest path that a list may hold, in bytes: the PATH_MAX of Linux, longer than any path
// that a file can be opened by.
constexpr std::size_t kLongestListedPath = 4096;

// Reads the paths of one list, each ended by the separator or by the end of the list.
class PathListReader {
 public:
  // Reads from in; name is the list's name as given, for messages.
  PathListReader(std::istream& in, char separator, std::string name);

  // Reads the next path; returns false at the end of the list or when reading failed (the
  // stream's bad() tells which). Raises UsageError for a path longer than kLongestListedPath or,
  // in a list of lines, for a line that holds a NUL byte, naming it by its number.
  bool Next(std::string& path);

 private:
  // Returns "line N of the list of files 'name'", or "path N" when NUL bytes end the paths.
  std::string Place() const;

  std::istream& in_;
  char separator_;
  std::string name_;
  std::size_t number_ = 0;                             // of the path read last, from 1
  std::array<char, kLongestListedPath + 1> buffer_{};  // one path and the NUL that getline adds
};

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_PATH_LIST_H_
