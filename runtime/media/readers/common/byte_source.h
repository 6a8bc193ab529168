// Random access to the bytes of an opened media file, for the platform's file readers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_BYTE_SOURCE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_BYTE_SOURCE_H_

#include <cstddef>
#include <cstdint>

namespace mediaplatform {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Returns the size of the file in bytes.
  virtual std::uint64_t Size() const = 0;
  // Reads count bytes at offset; returns false when they are not all there.
  virtual bool Read(std::uint64_t offset, void* into, std::size_t count) = 0;
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_BYTE_SOURCE_H_
