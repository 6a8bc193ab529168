// Fuzz target: arbitrary bytes described by the platform's Ogg reader and by the libavformat
// reader. Whenever both take the input, they must give the same layout (media types byte for
// byte, and the duration); the Ogg reader must never read outside the input. Half of the
// mutations keep the pages' CRCs true, so that they reach past the pages' checks.
#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/media/readers/ogg/ogg_layout.h"
#include "tests/fuzz/difference_input.h"
#include "tests/support/readers/ogg_page_builder.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  const std::size_t mutated = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 2 == 0) tarvelo::test::RewriteOggCrcs(std::span<BYTE>(data, mutated));
  return mutated;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvelo::test::CompareWithLibavformat("ogg difference fuzzer", mediaplatform::ReadOggLayout, data,
                                        size);
  return 0;
}
