// The four-character codes that name chunks, boxes, streams and formats, kept as the platform
// keeps them: the first character in the lowest byte.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_FOURCC_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_FOURCC_H_

#include <cstdint>

namespace mediaplatform {

// Returns the code of four characters written as text: Fourcc("moov").
consteval std::uint32_t Fourcc(const char (&text)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_FOURCC_H_
