// Fuzz target: arbitrary bytes described by the platform's AIFF and CAF readers and by the
// libavformat reader. Whenever both take the input, they must give the same layout (media types
// byte for byte, and the duration); the platform's readers must never read outside the input.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/difference_input.h"
#include "tests/runtime/media/readers/iff/aiff_or_caf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvelo::test::CompareWithLibavformat("iff difference fuzzer", tarvelo::test::ReadAiffOrCafLayout,
                                        data, size);
  return 0;
}
