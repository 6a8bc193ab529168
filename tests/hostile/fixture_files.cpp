/*
 * Reads a whole file into memory in one go, with the buffer sized from the file system beforehand.
 */
#include "tests/hostile/fixture_files.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace tarvelo::test {

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  // A stream that failed to open gets size 0 without a size query and throws below; an empty file
  // passes, since reading zero bytes succeeds.
  std::vector<unsigned char> bytes(stream ? std::filesystem::file_size(file) : 0);
  if (!stream || !stream.read(reinterpret_cast<char*>(bytes.data()),
                              static_cast<std::streamsize>(bytes.size()))) {
    throw std::filesystem::filesystem_error("Could not read a fixture", file,
                                            std::error_code(errno, std::generic_category()));
  }
  return bytes;
}

}  // namespace tarvelo::test
