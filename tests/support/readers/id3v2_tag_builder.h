// Builds the ID3v2 tags that audio files may start with, on the byte writer.
#ifndef TARVELO_TESTS_SUPPORT_READERS_ID3V2_TAG_BUILDER_H_
#define TARVELO_TESTS_SUPPORT_READERS_ID3V2_TAG_BUILDER_H_

#include <cstdint>

#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

// The header flags that change where a tag ends or how it is read.
inline constexpr BYTE kId3ExtendedHeader = 0x40;
inline constexpr BYTE kId3Footer = 0x10;

// Makes a tag of the major version and flags: the header with the body's syncsafe size, a
// title frame ("TIT2") and padding up to bodySize bytes (at least the frame's), then the
// footer ("3DI", the same fields) when the flags announce one.
Bytes Id3v2Tag(BYTE version, BYTE flags = 0, std::uint32_t bodySize = 0);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_ID3V2_TAG_BUILDER_H_
