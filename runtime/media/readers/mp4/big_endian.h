// Loads the big-endian numbers that ISO media boxes store, and the four-character codes that
// name them, as the platform keeps codes (first character in the lowest byte).
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_BIG_ENDIAN_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_BIG_ENDIAN_H_

#include <cstdint>

#include "platform/media_api.h"

namespace mediaplatform::mp4 {

constexpr std::uint16_t LoadBe16(const BYTE* bytes) {
  return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

constexpr std::uint32_t LoadBe24(const BYTE* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 16 |
         static_cast<std::uint32_t>(LoadBe16(bytes + 1));
}

constexpr std::uint32_t LoadBe32(const BYTE* bytes) {
  return static_cast<std::uint32_t>(LoadBe16(bytes)) << 16 | LoadBe16(bytes + 2);
}

constexpr std::uint64_t LoadBe64(const BYTE* bytes) {
  return static_cast<std::uint64_t>(LoadBe32(bytes)) << 32 | LoadBe32(bytes + 4);
}

// Returns the code of four characters as they lie in the file.
constexpr std::uint32_t LoadCode(const BYTE* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Returns the code of a box type written as text: Code("moov").
consteval std::uint32_t Code(const char (&text)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_BIG_ENDIAN_H_
