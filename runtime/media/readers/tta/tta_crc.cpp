#include "runtime/media/readers/tta/tta_crc.h"

#include <array>

namespace mediaplatform::tta {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320;

// The CRC of each byte value alone, from which a run's CRC is made a byte at a time.
constexpr std::array<std::uint32_t, 256> kByteCrcs = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t value = 0; value < table.size(); ++value) {
    std::uint32_t crc = value;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? kPolynomial : 0);
    table[value] = crc;
  }
  return table;
}();

}  // namespace

void TtaCrc::Update(std::span<const BYTE> bytes) {
  for (const BYTE byte : bytes) state_ = kByteCrcs[(state_ ^ byte) & 0xFF] ^ (state_ >> 8);
}

}  // namespace mediaplatform::tta
