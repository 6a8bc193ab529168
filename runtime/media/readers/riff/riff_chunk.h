// The pieces of a RIFF file: four-character codes, little-endian fields and chunk headers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_CHUNK_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_CHUNK_H_

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/media_api.h"

namespace mediaplatform::riff {

// The file's little-endian structures are copied into format blocks as they are.
static_assert(std::endian::native == std::endian::little);

inline constexpr std::uint64_t kChunkHeaderSize = 8;
inline constexpr std::uint64_t kListTypeSize = 4;

// Makes the code of a four-character text, its first character in the lowest byte.
constexpr std::uint32_t Fourcc(const char (&text)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

// Reads the little-endian 16-bit value that starts at bytes.
constexpr std::uint16_t LoadLe16(const BYTE* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// Reads the little-endian 32-bit value that starts at bytes.
constexpr std::uint32_t LoadLe32(const BYTE* bytes) {
  return static_cast<std::uint32_t>(LoadLe16(bytes)) |
         static_cast<std::uint32_t>(LoadLe16(bytes + 2)) << 16;
}

// Reads the little-endian 64-bit value that starts at bytes.
constexpr std::uint64_t LoadLe64(const BYTE* bytes) {
  return std::uint64_t{LoadLe32(bytes)} | std::uint64_t{LoadLe32(bytes + 4)} << 32;
}

// The 32-bit size of a field whose value an RF64 or BW64 file keeps in its ds64 chunk.
inline constexpr std::uint32_t kSizeInDs64 = 0xFFFFFFFF;

// The 64-bit size that a ds64 chunk keeps for the chunks of one code.
struct WideChunkSize {
  std::uint32_t id = 0;
  std::uint64_t size = 0;
};

// One chunk as its header declares it.
struct Chunk {
  std::uint32_t id = 0;
  std::uint64_t body = 0;  // file offset of the first byte after the header
  std::uint64_t size = 0;  // declared size of the body, without the pad byte (64-bit in ds64)

  // Returns the offset just past the declared body.
  std::uint64_t End() const { return body + size; }
};

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_CHUNK_H_
