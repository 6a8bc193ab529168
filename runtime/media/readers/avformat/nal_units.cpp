// Splits Annex B data into NAL units and reads the codes of their parameter sets.
#include "runtime/media/readers/avformat/nal_units.h"

#include <algorithm>
#include <array>

namespace mediaplatform::avformat {
namespace {

constexpr std::array<BYTE, 3> kStartCode = {0x00, 0x00, 0x01};
// A value past any that a field of a real parameter set holds: a damaged one.
constexpr std::uint32_t kMostGolombBits = 31;

}  // namespace

std::span<const BYTE> FindAnnexBNal(std::span<const BYTE> data,
                                    const std::function<bool(std::span<const BYTE>)>& wanted) {
  for (auto at = std::ranges::search(data, kStartCode); !at.empty();) {
    const std::span<const BYTE> rest =
        data.subspan(static_cast<std::size_t>(at.end() - data.begin()));
    const auto next = std::ranges::search(rest, kStartCode);
    const std::span<const BYTE> nal =
        rest.first(static_cast<std::size_t>(next.begin() - rest.begin()));
    if (!nal.empty() && wanted(nal)) return nal;
    at = next;
  }
  return {};
}

std::vector<BYTE> NalPayload(std::span<const BYTE> nal) {
  std::vector<BYTE> payload;
  payload.reserve(nal.size());
  int zeros = 0;
  for (BYTE byte : nal) {
    if (zeros >= 2 && byte == 0x03) {
      zeros = 0;
      continue;
    }
    zeros = byte == 0 ? zeros + 1 : 0;
    payload.push_back(byte);
  }
  return payload;
}

std::uint32_t ReadUe(BitReader& bits) {
  std::uint32_t zeros = 0;
  while (bits.Read(1) == 0 && !bits.Overrun()) {
    if (++zeros > kMostGolombBits) return 0;
  }
  std::uint32_t value = 0;
  for (std::uint32_t i = 0; i < zeros; ++i) value = value << 1 | bits.Read(1);
  return (1u << zeros) - 1 + value;
}

}  // namespace mediaplatform::avformat
