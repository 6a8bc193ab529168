// Reads the bit fields of a header packet, most significant bit first, as the Theora
// identification header and the end of the Vorbis setup header lay them out.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_BIT_READER_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_BIT_READER_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::ogg {

// A read past the end gives zeros and leaves the reader failed (Ok() false).
class BitReader {
 public:
  explicit BitReader(std::span<const BYTE> bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  std::size_t Position() const { return at_; }
  std::size_t Left() const { return bytes_.size() * 8 - at_; }

  // Takes count bits (at most 32).
  std::uint32_t Bits(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 1 | Bit();
    return value;
  }
  void Skip(std::size_t count) {
    if (count > Left()) {
      ok_ = false;
      at_ = bytes_.size() * 8;
      return;
    }
    at_ += count;
  }

 private:
  std::uint32_t Bit() {
    if (at_ >= bytes_.size() * 8) {
      ok_ = false;
      return 0;
    }
    const std::uint32_t bit = (bytes_[at_ / 8] >> (7 - at_ % 8)) & 1;
    ++at_;
    return bit;
  }

  std::span<const BYTE> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_BIT_READER_H_
