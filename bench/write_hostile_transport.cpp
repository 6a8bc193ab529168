// Writes the hostile transport stream that bench/hostile_transport.sh times: 1 MiB declaring
// 10 programs of 180 H.264 streams each.
#include <cstdio>
#include <filesystem>

#include "tests/support/files/hostile_transport.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: write_hostile_transport FILE\n");
    return 2;
  }
  const auto bytes = tarvelo::test::HostileTransportStream(10, 180, std::size_t{1} << 20);
  std::FILE* out = std::fopen(argv[1], "wb");
  const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (out && std::fclose(out) != 0) return 1;
  if (!written) {
    std::fprintf(stderr, "write_hostile_transport: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
