/*
 * Ties a uniquely named temporary folder to an object's lifetime: the constructor makes it, Write
 * fills it and the destructor deletes it.
 */
#include "tests/support/files/scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace tarvelo::test {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvelo-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) {
    throw std::filesystem::filesystem_error("Could not create a scratch folder", pattern,
                                            std::error_code(errno, std::generic_category()));
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code overload reports failures without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::Write(const std::filesystem::path& name,
                                           std::span<const unsigned char> bytes) const {
  const std::filesystem::path file = path_ / name;
  std::FILE* stream = std::fopen(file.c_str(), "wb");
  // Empty input skips fwrite and still leaves an empty file.
  const bool written = stream && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(),
                                                               stream) == bytes.size());
  // Closing flushes buffered bytes, so a full disk may show only here; it also runs after a short
  // write.
  const bool closed = stream && std::fclose(stream) == 0;
  if (!written || !closed) {
    throw std::filesystem::filesystem_error("Could not write a scratch file", file,
                                            std::error_code(errno, std::generic_category()));
  }
  return file;
}

}  // namespace tarvelo::test
