// Writes the bytes of small files for the readers' tests: runs joined one after another,
// integers in either byte order, codes as their characters.
#ifndef TARVELO_TESTS_SUPPORT_READERS_BYTE_WRITER_H_
#define TARVELO_TESTS_SUPPORT_READERS_BYTE_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/media_api.h"

namespace tarvelo::test {

using Bytes = std::vector<BYTE>;

// Joins byte runs one after another.
Bytes Join(std::initializer_list<Bytes> parts);
// Returns the two, four or eight bytes of a little-endian value.
Bytes Le16(std::uint16_t value);
Bytes Le32(std::uint32_t value);
Bytes Le64(std::uint64_t value);
// Returns the two, four or eight bytes of a big-endian value.
Bytes Be16(std::uint16_t value);
Bytes Be32(std::uint32_t value);
Bytes Be64(std::uint64_t value);
// Returns the characters of a text, such as a four-character code, as bytes.
Bytes Text(std::string_view characters);
// Returns count copies of one byte.
Bytes Filler(std::size_t count, BYTE value = 0);
// Writes a little-endian 32-bit value over four bytes at offset; fails the test when they are
// not all inside.
void PatchLe32(Bytes& bytes, std::size_t offset, std::uint32_t value);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_BYTE_WRITER_H_
