// Holds a fuzz input in a file in memory, for the libavformat reader, which reads a descriptor.
#include "tests/fuzz/difference_input.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tarvelo::test {
namespace {

int InputFile() {
  static const int descriptor = memfd_create("difference-fuzzer-input", 0);
  if (descriptor < 0) std::abort();
  return descriptor;
}

}  // namespace

int WriteDifferenceInput(const std::uint8_t* data, std::size_t size) {
  const int file = InputFile();
  if (ftruncate(file, 0) != 0) std::abort();
  for (std::size_t written = 0; written < size;) {
    const ssize_t count = pwrite(file, data + written, size - written, static_cast<off_t>(written));
    if (count <= 0) std::abort();
    written += static_cast<std::size_t>(count);
  }
  if (lseek(file, 0, SEEK_SET) != 0) std::abort();
  return file;
}

void FailDifference(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", target, what.c_str());
  std::abort();
}

}  // namespace tarvelo::test
