// Holds a fuzz input in a file in memory, for the libavformat reader, which reads a descriptor.
#include "tests/fuzz/difference_input.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"

namespace tarvelo::test {
namespace {

// The descriptor is made on the first call and kept for the process, so every input reuses one
// file and its offset.
int InputFile() {
  static const int descriptor = memfd_create("difference-fuzzer-input", 0);
  if (descriptor < 0) std::abort();
  return descriptor;
}

}  // namespace

int WriteDifferenceInput(const std::uint8_t* data, std::size_t size) {
  const int file = InputFile();
  // Emptying the file first drops the previous input's tail: 10 bytes written over 100 would
  // otherwise leave 90 old ones behind.
  if (ftruncate(file, 0) != 0) std::abort();
  // A write may take fewer bytes than asked, so the loop resumes at the count so far; an empty
  // input skips it.
  for (std::size_t written = 0; written < size;) {
    const ssize_t count = pwrite(file, data + written, size - written, static_cast<off_t>(written));
    if (count <= 0) std::abort();
    written += static_cast<std::size_t>(count);
  }
  // pwrite does not move the offset, which an earlier use of the shared descriptor may have left
  // elsewhere.
  if (lseek(file, 0, SEEK_SET) != 0) std::abort();
  return file;
}

void FailDifference(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", target, what.c_str());
  std::abort();
}

void CompareWithLibavformat(const char* target, DifferenceReader reader, const std::uint8_t* data,
                            std::size_t size, DurationRule rule) {
  MemorySource bytes(std::vector<BYTE>(data, data + size));
  mediaplatform::ContainerLayout own{};
  const HRESULT ownStatus = reader(bytes, own);
  // Checked before the status, so that a stray read fails even an input the reader refuses.
  if (!bytes.ReadsStayedInside()) FailDifference(target, "a read left the input");
  if (ownStatus != S_OK) {
    if (ownStatus != VFW_E_UNKNOWN_FILE_TYPE && ownStatus != E_OUTOFMEMORY)
      FailDifference(target, "an unexpected status " + std::to_string(ownStatus));
    return;
  }
  mediaplatform::ContainerLayout reference{};
  if (MediaplatformReadAvformatLayout(WriteDifferenceInput(data, size), &reference) != S_OK) return;
  // Only a longer reference is lowered: own 5 against 8 compares as 5 and 5, while own 8 against 5
  // still differs.
  if (rule == DurationRule::kNoLonger && own.duration && reference.duration &&
      *own.duration < *reference.duration)
    reference.duration = own.duration;
  const std::string difference = LayoutDifference(own, reference);
  if (!difference.empty()) FailDifference(target, "the readers differ: " + difference);
}

}  // namespace tarvelo::test
