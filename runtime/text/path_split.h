// A path as the module takes it: the folder and the file name, which it joins again with one
// backslash.
#ifndef TARVELO_RUNTIME_TEXT_PATH_SPLIT_H_
#define TARVELO_RUNTIME_TEXT_PATH_SPLIT_H_

#include <string>
#include <string_view>

namespace tarvelo::text {

// The two texts that the module is given for one file.
struct FolderAndName {
  std::string folder;
  std::string name;
  bool operator==(const FolderAndName&) const = default;
};

// Splits a path at its last slash or backslash into folder and file name: "/a/b.avi" gives
// "/a" and "b.avi", a bare name has the folder ".", and a path whose only separator starts it
// keeps that separator as its folder.
FolderAndName SplitPath(std::string_view path);

}  // namespace tarvelo::text

#endif  // TARVELO_RUNTIME_TEXT_PATH_SPLIT_H_
