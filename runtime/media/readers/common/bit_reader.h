// Reads the fields of a bit-packed structure held in memory, most significant bit first.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_BIT_READER_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_BIT_READER_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform {

// Reads bits most significant first from the bytes that a cursor gives, a byte at a time as
// the bits call for it; reading past the end sets a mark instead.
class BitReader {
 public:
  explicit BitReader(std::span<const BYTE> bytes) : bytes_(bytes) {}

  std::uint32_t Read(int count) {
    std::uint32_t value = Show(count);
    if (!overrun_) held_ -= count;
    return value;
  }
  // Gives the next count bits, at most 24, without moving past them.
  std::uint32_t Show(int count) {
    if (Left() < count) {
      overrun_ = true;
      return 0;
    }
    for (; held_ < count; held_ += 8) window_ = window_ << 8 | bytes_.U8();
    return static_cast<std::uint32_t>(window_ >> (held_ - count) &
                                      ((std::uint64_t{1} << count) - 1));
  }
  // Moves past count bits.
  void Skip(std::size_t count) {
    if (count > static_cast<std::size_t>(Left())) {
      overrun_ = true;
      return;
    }
    for (; count > 16; count -= 16) Read(16);
    Read(static_cast<int>(count));
  }
  // Moves to the first bit of the next byte.
  void Align() { Read(Left() % 8); }
  int Left() const { return held_ + static_cast<int>(bytes_.Remaining() * 8); }
  // The bits read or skipped so far.
  std::size_t Position() const { return bytes_.Offset() * 8 - static_cast<std::size_t>(held_); }
  bool Overrun() const { return overrun_; }

 private:
  ByteCursor bytes_;
  std::uint64_t window_ = 0;  // the bytes taken, of which the last held_ bits are not read yet
  int held_ = 0;
  bool overrun_ = false;
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_BIT_READER_H_
