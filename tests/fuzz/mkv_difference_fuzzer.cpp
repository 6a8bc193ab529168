// Fuzz target: arbitrary bytes described by the platform's Matroska reader and by the libavformat
// reader. Whenever both take the input, they must give the same layout (media types byte for
// byte, and the duration); the Matroska reader must never read outside the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "runtime/media/readers/mkv/matroska_layout.h"
#include "tests/fuzz/difference_input.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"

namespace {

constexpr char kTarget[] = "mkv difference fuzzer";

[[noreturn]] void Fail(const std::string& what) { tarvelo::test::FailDifference(kTarget, what); }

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
  mediaplatform::ContainerLayout reference{};
  if (MediaplatformReadAvformatLayout(tarvelo::test::WriteDifferenceInput(data, size),
                                      &reference) != S_OK)
    return 0;
  const std::string difference = tarvelo::test::LayoutDifference(own, reference);
  if (!difference.empty()) Fail("the readers differ: " + difference);
  return 0;
}
