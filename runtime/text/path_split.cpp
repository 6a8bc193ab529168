/*
 * Cuts a path at its last separator by its text alone, without asking the file system or
 * normalising anything.
 */
#include "runtime/text/path_split.h"

namespace tarvelo::text {

FolderAndName SplitPath(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  if (separator == std::string_view::npos) return {".", std::string(path)};
  const std::size_t folderLength = separator == 0 ? 1 : separator;
  // A path that ends in a separator has an empty name: "a/b/" gives "a/b" and "".
  return {std::string(path.substr(0, folderLength)), std::string(path.substr(separator + 1))};
}

}  // namespace tarvelo::text
