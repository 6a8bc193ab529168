// read_once: the time to read each file given whole, once, in blocks of 64 KiB, as a reader
// that walks a file from start to end reads it; the bound of a probe that must count every
// frame. Prints "path median-microseconds" for each file (the median of 201 reads, warm cache).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRepetitions = 201;
constexpr std::size_t kBlock = 64 * 1024;

// Opens the file, reads it to its end and closes it; false when that fails.
bool ReadWhole(const char* path) {
  const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  std::array<char, kBlock> block;
  ssize_t got = 0;
  while ((got = read(descriptor, block.data(), block.size())) > 0) {
  }
  close(descriptor);
  return got == 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::vector<double> times;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
      const auto start = std::chrono::steady_clock::now();
      if (!ReadWhole(argv[i])) {
        std::fprintf(stderr, "read_once: cannot read %s\n", argv[i]);
        return 1;
      }
      times.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
    }
    std::nth_element(times.begin(), times.begin() + kRepetitions / 2, times.end());
    std::printf("%s %.2f\n", argv[i], times[kRepetitions / 2]);
  }
  return 0;
}
