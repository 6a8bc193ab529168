// Reading a list of paths path by path, within the bound of one path.
#include "runtime/host/path_list.h"

#include <string_view>
#include <utility>

#include "runtime/host/command_line.h"

namespace korvid {

PathListReader::PathListReader(std::istream& in, char separator, std::string name)
    : in_(in), separator_(separator), name_(std::move(name)) {}

bool PathListReader::Next(std::string& path) {
  if (!in_.good()) return false;
  // Stores at most kLongestListedPath bytes; a longer path leaves its rest unread and sets
  // failbit, which is what tells it apart.
  in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()), separator_);
  const auto extracted = static_cast<std::size_t>(in_.gcount());
  if (in_.bad() || (extracted == 0 && in_.fail())) return false;
  ++number_;
  const bool tooLong = in_.fail();
  const bool separatorRead = !tooLong && !in_.eof();
  const std::string_view read(buffer_.data(), extracted - (separatorRead ? 1 : 0));
  if (separator_ != '\0' && read.find('\0') != std::string_view::npos) {
    throw UsageError(Place() + " holds a NUL byte (-0 reads paths that NUL bytes end).");
  }
  if (tooLong) {
    throw UsageError(Place() + " is longer than " + std::to_string(kLongestListedPath) + " bytes.");
  }
  path.assign(read);
  return true;
}

std::string PathListReader::Place() const {
  return (separator_ == '\0' ? "path " : "line ") + std::to_string(number_) +
         " of the list of files '" + name_ + "'";
}

}  // namespace korvid
