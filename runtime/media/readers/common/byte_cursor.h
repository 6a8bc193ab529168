// Reads the fields of a structure held in memory in the order of its layout.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_BYTE_CURSOR_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_BYTE_CURSOR_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform {

// A cursor over bytes in memory. Each read takes its field from the cursor's place and moves
// past it. A read that would pass the end takes nothing, gives 0 (an empty span), and leaves the
// cursor failed: every later read fails alike, so a structure is read field by field and checked
// once, with Ok(), before its values are used.
class ByteCursor {
 public:
  explicit ByteCursor(std::span<const BYTE> bytes) : bytes_(bytes) {}

  // Whether every read so far found its bytes.
  bool Ok() const { return ok_; }
  // Whether count more bytes lie ahead (false once the cursor failed).
  bool Has(std::size_t count) const { return ok_ && Remaining() >= count; }
  // The bytes ahead; none once the cursor failed.
  std::size_t Remaining() const { return ok_ ? bytes_.size() - at_ : 0; }
  // The bytes read or skipped so far.
  std::size_t Offset() const { return at_; }

  // Moves past count bytes.
  void Skip(std::size_t count) { Take(count); }
  // Takes the next count bytes as a span of their own.
  std::span<const BYTE> Take(std::size_t count) {
    if (!Has(count)) {
      ok_ = false;
      return {};
    }
    const std::span<const BYTE> taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }
  // Takes every byte ahead.
  std::span<const BYTE> Rest() { return Take(Remaining()); }

  std::uint8_t U8() { return static_cast<std::uint8_t>(Big(1)); }
  std::uint16_t Be16() { return static_cast<std::uint16_t>(Big(2)); }
  std::uint32_t Be24() { return static_cast<std::uint32_t>(Big(3)); }
  std::uint32_t Be32() { return static_cast<std::uint32_t>(Big(4)); }
  std::uint64_t Be64() { return Big(8); }
  std::uint16_t Le16() { return static_cast<std::uint16_t>(Little(2)); }
  std::uint32_t Le32() { return static_cast<std::uint32_t>(Little(4)); }
  std::uint64_t Le64() { return Little(8); }
  // Takes a four-character code as it lies in the file, its first character in the lowest
  // byte (the order of Fourcc()).
  std::uint32_t Code() { return static_cast<std::uint32_t>(Little(4)); }

 private:
  std::uint64_t Big(std::size_t size) {
    std::uint64_t value = 0;
    for (BYTE byte : Take(size)) value = value << 8 | byte;
    return value;
  }
  std::uint64_t Little(std::size_t size) {
    std::uint64_t value = 0;
    int shift = 0;
    for (BYTE byte : Take(size)) {
      value |= std::uint64_t{byte} << shift;
      shift += 8;
    }
    return value;
  }

  std::span<const BYTE> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_BYTE_CURSOR_H_
