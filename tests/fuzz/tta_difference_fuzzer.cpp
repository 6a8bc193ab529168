// Fuzz target: arbitrary bytes described by the platform's TTA reader and by the libavformat
// reader. Whenever both take the input, they must give the same layout (media types byte for
// byte, and the duration); the TTA reader must never read outside the input. Half of the
// mutations keep the CRCs of a stream header at the input's start and of its seek table true,
// so that they reach past those checks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/media/readers/tta/tta_crc.h"
#include "runtime/media/readers/tta/tta_layout.h"
#include "tests/fuzz/difference_input.h"

namespace {

constexpr std::size_t kHeaderFields = 18;  // the stream header before its CRC
constexpr std::size_t kCrcSize = 4;

std::uint32_t Le(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

// Writes the CRC of the bytes before `at` over the four bytes at `at`.
void WriteCrc(std::span<std::uint8_t> bytes, std::size_t from, std::size_t at) {
  mediaplatform::tta::TtaCrc crc;
  crc.Update(bytes.subspan(from, at - from));
  for (std::size_t i = 0; i < kCrcSize; ++i)
    bytes[at + i] = static_cast<std::uint8_t>(crc.Value() >> (8 * i));
}

// Makes the CRCs of the stream header at the start and of the seek table after it true, as far
// as the input holds them.
void RewriteTtaCrcs(std::span<std::uint8_t> input) {
  if (input.size() < kHeaderFields + kCrcSize) return;
  WriteCrc(input, 0, kHeaderFields);
  const std::uint64_t rate = Le(input.subspan(10, 4));
  const std::uint64_t samples = Le(input.subspan(14, 4));
  const std::uint64_t frameSamples = rate * 256 / 245;
  if (frameSamples == 0) return;
  const std::uint64_t frames = samples / frameSamples + (samples % frameSamples != 0 ? 1 : 0);
  const std::uint64_t tableEnd = kHeaderFields + kCrcSize + frames * kCrcSize;
  if (tableEnd + kCrcSize <= input.size())
    WriteCrc(input, kHeaderFields + kCrcSize, static_cast<std::size_t>(tableEnd));
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  const std::size_t mutated = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 2 == 0) RewriteTtaCrcs(std::span<std::uint8_t>(data, mutated));
  return mutated;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvelo::test::CompareWithLibavformat("tta difference fuzzer", mediaplatform::ReadTtaLayout, data,
                                        size);
  return 0;
}
