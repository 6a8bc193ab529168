// Writes integers byte by byte, so that a test's file is the same on every machine.
#include "tests/support/readers/byte_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvelo::test {

// Parts keep their order and an empty one adds nothing, so callers can pass optional pieces
// unconditionally.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// The casts keep the low eight bits, so 0x1234 gives 34 12.
Bytes Le16(std::uint16_t value) {
  return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
}

Bytes Le32(std::uint32_t value) {
  return Join(
      {Le16(static_cast<std::uint16_t>(value)), Le16(static_cast<std::uint16_t>(value >> 16))});
}

Bytes Le64(std::uint64_t value) {
  return Join(
      {Le32(static_cast<std::uint32_t>(value)), Le32(static_cast<std::uint32_t>(value >> 32))});
}

Bytes Be16(std::uint16_t value) {
  return {static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
}

// The upper half goes first, each half in the same order: 0x11223344 gives 11 22 33 44.
Bytes Be32(std::uint32_t value) {
  return Join(
      {Be16(static_cast<std::uint16_t>(value >> 16)), Be16(static_cast<std::uint16_t>(value))});
}

Bytes Be64(std::uint64_t value) {
  return Join(
      {Be32(static_cast<std::uint32_t>(value >> 32)), Be32(static_cast<std::uint32_t>(value))});
}

Bytes Text(std::string_view characters) { return Bytes(characters.begin(), characters.end()); }

Bytes Filler(std::size_t count, BYTE value) { return Bytes(count, value); }

void PatchLe32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  // A failed ASSERT returns from this function only, leaving the bytes unchanged while the caller
  // runs on. In a run of 8 bytes, offset 4 is the last that passes.
  ASSERT_LE(offset + 4, bytes.size());
  const Bytes encoded = Le32(value);
  std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace tarvelo::test
