// Fuzz target: arbitrary bytes described by the platform's Matroska reader and by the libavformat
// reader. Whenever both take the input, they must give the same layout (media types byte for
// byte, and the duration); the Matroska reader must never read outside the input.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "runtime/media/readers/mkv/matroska_layout.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"

namespace {

// The file in memory that libavformat reads the input from, made once for the process.
int InputFile() {
  static const int descriptor = memfd_create("mkv-difference-fuzzer-input", 0);
  if (descriptor < 0) std::abort();
  return descriptor;
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
  const int file = InputFile();
  if (ftruncate(file, 0) != 0) std::abort();
  for (std::size_t written = 0; written < size;) {
    const ssize_t count = pwrite(file, data + written, size - written, static_cast<off_t>(written));
    if (count <= 0) std::abort();
    written += static_cast<std::size_t>(count);
  }
  if (lseek(file, 0, SEEK_SET) != 0) std::abort();
}

// Reports what the input broke and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "mkv difference fuzzer: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvelo::test::MemorySource bytes(std::vector<BYTE>(data, data + size));
  mediaplatform::ContainerLayout own{};
  const HRESULT ownStatus = mediaplatform::ReadMatroskaLayout(bytes, own);
  if (!bytes.ReadsStayedInside()) Fail("a read left the input");
  if (ownStatus != S_OK) {
    if (ownStatus != VFW_E_UNKNOWN_FILE_TYPE && ownStatus != E_OUTOFMEMORY)
      Fail("an unexpected status " + std::to_string(ownStatus));
    return 0;
  }
  WriteInput(data, size);
  mediaplatform::ContainerLayout reference{};
  if (MediaplatformReadAvformatLayout(InputFile(), &reference) != S_OK) return 0;
  const std::string difference = tarvelo::test::LayoutDifference(own, reference);
  if (!difference.empty()) Fail("the readers differ: " + difference);
  return 0;
}
