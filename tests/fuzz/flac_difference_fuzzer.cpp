// Fuzz target: arbitrary bytes described by the platform's FLAC reader and by the libavformat
// reader. Whenever both take the input, they must give the same layout (media types byte for
// byte, and the duration, which may be shorter than libavformat's where STREAMINFO counts more
// samples than the input's frames hold); the FLAC reader must never read outside the input.
#include <cstddef>
#include <cstdint>

#include "runtime/media/readers/flac/flac_layout.h"
#include "tests/fuzz/difference_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvelo::test::CompareWithLibavformat("flac difference fuzzer", mediaplatform::ReadFlacLayout,
                                        data, size, tarvelo::test::DurationRule::kNoLonger);
  return 0;
}
