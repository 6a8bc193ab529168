// Fuzz target: arbitrary bytes described by the platform's ADTS reader and by the libavformat
// reader. Whenever both take the input, they must give the same layout (media types byte for
// byte, and the duration); the ADTS reader must never read outside the input.
#include <cstddef>
#include <cstdint>

#include "runtime/media/readers/adts/adts_layout.h"
#include "tests/fuzz/difference_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvelo::test::CompareWithLibavformat("adts difference fuzzer", mediaplatform::ReadAdtsLayout,
                                        data, size);
  return 0;
}
