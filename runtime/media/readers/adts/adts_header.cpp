// Reads an ADTS header's fields by their bit positions.
#include "runtime/media/readers/adts/adts_header.h"

#include <array>

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::adts {
namespace {

constexpr std::uint32_t kSyncWord = 0xFFF;
constexpr int kHeaderBits = 56;
constexpr int kFixedBits = 28;

// The sampling rates by their index; 13 to 15 are reserved.
constexpr std::array<std::uint32_t, 16> kSampleRates = {96000, 88200, 64000, 48000, 44100, 32000,
                                                        24000, 22050, 16000, 12000, 11025, 8000,
                                                        7350,  0,     0,     0};

// The field of width bits that starts at bit first of the header (0 the first bit of the sync
// word).
std::uint32_t Field(std::uint64_t header, int first, int width) {
  return static_cast<std::uint32_t>(header >> (kHeaderBits - first - width) &
                                    ((std::uint64_t{1} << width) - 1));
}

}  // namespace

std::optional<AdtsHeader> ReadAdtsHeader(std::span<const BYTE> bytes) {
  ByteCursor cursor(bytes);
  const std::uint64_t high = cursor.Be32();
  const std::uint64_t low = cursor.Be24();
  if (!cursor.Ok()) return std::nullopt;
  const std::uint64_t header = high << 24 | low;
  if (Field(header, 0, 12) != kSyncWord || Field(header, 13, 2) != 0) return std::nullopt;
  return AdtsHeader{.fixedBits = Field(header, 0, kFixedBits),
                    .profile = static_cast<AdtsProfile>(Field(header, 16, 2)),
                    .samplingIndex = static_cast<int>(Field(header, 18, 4)),
                    .channelConfiguration = static_cast<int>(Field(header, 23, 3)),
                    .protectionAbsent = Field(header, 15, 1) != 0,
                    .frameLength = Field(header, 30, 13),
                    .rawDataBlocks = static_cast<int>(Field(header, 54, 2)) + 1};
}

std::uint32_t SampleRateOfIndex(int samplingIndex) {
  if (samplingIndex < 0 || samplingIndex >= static_cast<int>(kSampleRates.size())) return 0;
  return kSampleRates[static_cast<std::size_t>(samplingIndex)];
}

}  // namespace mediaplatform::adts
