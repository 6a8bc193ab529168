// Fuzz target: arbitrary bytes described by the platform's MPEG audio reader and by the
// libavformat reader. Whenever both take the input, they must give the same layout (media types
// byte for byte, and the duration, which may be shorter than libavformat's where a VBR header
// counts more frames than the input holds); the platform's reader must never read outside the
// input.
#include <cstddef>
#include <cstdint>

#include "runtime/media/readers/mpa/mpeg_audio_layout.h"
#include "tests/fuzz/difference_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvelo::test::CompareWithLibavformat("mpa difference fuzzer", mediaplatform::ReadMpegAudioLayout,
                                        data, size, tarvelo::test::DurationRule::kNoLonger);
  return 0;
}
