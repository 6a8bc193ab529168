#include "runtime/media/readers/tta/tta_crc.h"

#include <array>
#include <cstddef>

namespace mediaplatform::tta {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320;
// Bytes taken at a time: a seek table of hours is read in microseconds.
constexpr std::size_t kSlice = 8;

using CrcTables = std::array<std::array<std::uint32_t, 256>, kSlice>;

// tables[0] holds the CRC of each byte value alone; tables[k] that of the value followed by k
// zero bytes, from which the CRC of eight bytes is made with eight lookups.
constexpr CrcTables kTables = [] {
  CrcTables tables{};
  for (std::uint32_t value = 0; value < 256; ++value) {
    std::uint32_t crc = value;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? kPolynomial : 0);
    tables[0][value] = crc;
  }
  for (std::size_t k = 1; k < kSlice; ++k) {
    for (std::size_t value = 0; value < 256; ++value) {
      const std::uint32_t previous = tables[k - 1][value];
      tables[k][value] = (previous >> 8) ^ tables[0][previous & 0xFF];
    }
  }
  return tables;
}();

std::uint32_t LittleEndian32(const BYTE* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

}  // namespace

void TtaCrc::Update(std::span<const BYTE> bytes) {
  std::uint32_t crc = state_;
  std::size_t at = 0;
  for (; bytes.size() - at >= kSlice; at += kSlice) {
    const std::uint32_t low = LittleEndian32(&bytes[at]) ^ crc;
    const std::uint32_t high = LittleEndian32(&bytes[at + 4]);
    crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
          kTables[4][low >> 24] ^ kTables[3][high & 0xFF] ^ kTables[2][(high >> 8) & 0xFF] ^
          kTables[1][(high >> 16) & 0xFF] ^ kTables[0][high >> 24];
  }
  for (; at < bytes.size(); ++at) crc = kTables[0][(crc ^ bytes[at]) & 0xFF] ^ (crc >> 8);
  state_ = crc;
}

}  // namespace mediaplatform::tta
