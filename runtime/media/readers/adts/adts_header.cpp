// Reads an ADTS header's fields by their bit positions.
#include "runtime/media/readers/adts/adts_header.h"

#include <array>

namespace mediaplatform::adts {
namespace {

constexpr std::uint32_t kSyncWord = 0xFFF;
constexpr int kFixedBits = 28;

// The sampling rates by their index; 13 to 15 are reserved.
constexpr std::array<std::uint32_t, 16> kSampleRates = {96000, 88200, 64000, 48000, 44100, 32000,
                                                        24000, 22050, 16000, 12000, 11025, 8000,
                                                        7350,  0,     0,     0};

}  // namespace

std::optional<AdtsHeader> ReadAdtsHeader(std::span<const BYTE> bytes) {
  // Must come first, since taking a fixed-size span of the header requires that many bytes.
  if (bytes.size() < kAdtsHeaderSize) return std::nullopt;
  const AdtsFrameSpan span = ReadFrameSpan(bytes.first<kAdtsHeaderSize>());
  // The fixed bits from the sync word on.
  const auto field = [&](int first, int width) {
    // Bit 0 is the sync word's top bit. For a header starting FF F1 50 80 the fixed bits are
    // 0xFFF1508; field(18, 4) shifts them right by 28 - 18 - 4 = 6 and masks with 15, giving index
    // 4, which is 44100 Hz.
    return span.fixedBits >> (kFixedBits - first - width) & ((1u << width) - 1);
  };
  // Bit 12 is left untested, so both its values pass. The frame length is not checked here either;
  // CountFrames does that against the file.
  if (field(0, 12) != kSyncWord || field(13, 2) != 0) return std::nullopt;
  return AdtsHeader{.fixedBits = span.fixedBits,
                    .profile = static_cast<AdtsProfile>(field(16, 2)),
                    .samplingIndex = static_cast<int>(field(18, 4)),
                    .channelConfiguration = static_cast<int>(field(23, 3)),
                    .protectionAbsent = field(15, 1) != 0,
                    .frameLength = span.frameLength,
                    .rawDataBlocks = span.rawDataBlocks};
}

std::uint32_t SampleRateOfIndex(int samplingIndex) {
  // Out-of-range indexes give 0 just as the reserved ones do, and NamesItsStream refuses a header
  // on that value.
  if (samplingIndex < 0 || samplingIndex >= static_cast<int>(kSampleRates.size())) return 0;
  return kSampleRates[static_cast<std::size_t>(samplingIndex)];
}

}  // namespace mediaplatform::adts
