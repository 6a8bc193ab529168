// Parses the leading fields of an AudioSpecificConfig bit by bit.
#include "runtime/media/readers/mp4/mpeg4_audio_config.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/media/readers/common/bit_reader.h"

namespace mediaplatform::mp4 {
namespace {

constexpr int kObjectEscape = 31;
constexpr int kObjectSbr = 5;
constexpr int kObjectErBsac = 22;
constexpr int kObjectPs = 29;
constexpr int kObjectLayer1 = 32;
constexpr int kObjectLayer3 = 34;
constexpr int kObjectAls = 36;
constexpr int kExplicitRateIndex = 15;
constexpr std::uint32_t kSyncExtension = 0x2B7;
constexpr int kSyncExtensionBits = 11;
// The bits that the sync extension search needs left before it looks at a position.
constexpr int kSyncSearchMinimumBits = 16;

// Indices 13 and 14 give 0, which ReadAacConfig refuses unless an extension rate takes its place;
// 15 is the explicit rate and does not reach the table.
constexpr std::array<int, 16> kSampleRates = {96000, 88200, 64000, 48000, 44100, 32000,
                                              24000, 22050, 16000, 12000, 11025, 8000,
                                              7350,  0,     0,     0};
// Configurations 8 to 10 give 0 channels and are refused at the end of ReadAacConfig; 14 and 15
// lie past the table and are refused before it is indexed.
constexpr std::array<int, 14> kChannelsOfConfiguration = {0, 1, 2, 3, 4, 5, 6,
                                                          8, 0, 0, 0, 7, 8, 24};

// The escape adds six bits to 32: type 31 followed by 4 gives 36, which is ALS.
int ReadObjectType(BitReader& bits) {
  const int type = static_cast<int>(bits.Read(5));
  return type == kObjectEscape ? 32 + static_cast<int>(bits.Read(6)) : type;
}

int ReadSampleRate(BitReader& bits) {
  const auto index = bits.Read(4);
  return index == kExplicitRateIndex ? static_cast<int>(bits.Read(24)) : kSampleRates[index];
}

// Whether an object type 29 is PS rather than the old draft of MP3 on MPEG-4.
bool IsParametricStereo(BitReader& bits) {
  // Show leaves the position alone, so ReadSampleRate can still read these bits as the extension
  // rate.
  return !((bits.Show(3) & 0x03) != 0 && (bits.Show(9) & 0x3F) == 0);
}

// Finds the backward-compatible SBR signalling after the core fields; returns its rate, 0 when
// there is none.
int SyncExtensionRate(BitReader& bits) {
  // The pattern may start at any bit, so the search moves on one bit at a time. Sixteen bits cover
  // the pattern and a five-bit type but not the flag and rate after them; a match that runs short
  // is left to the caller's Overrun check.
  while (bits.Left() >= kSyncSearchMinimumBits) {
    if (bits.Show(kSyncExtensionBits) != kSyncExtension) {
      bits.Read(1);
      continue;
    }
    bits.Read(kSyncExtensionBits);
    if (ReadObjectType(bits) != kObjectSbr || bits.Read(1) != 1) return 0;
    return ReadSampleRate(bits);
  }
  return 0;
}

}  // namespace

std::optional<AacConfig> ReadAacConfig(std::span<const BYTE> config) {
  if (config.empty()) return std::nullopt;
  BitReader bits(config);
  int objectType = ReadObjectType(bits);
  int sampleRate = ReadSampleRate(bits);
  const auto channelConfiguration = bits.Read(4);
  if (bits.Overrun() || channelConfiguration >= kChannelsOfConfiguration.size())
    return std::nullopt;
  int extensionRate = 0;
  bool explicitSbr = false;
  // Here the first type names the extension, and the extension's rate and the core type follow.
  // Type 5, rate index 7, two channels, rate index 4, type 2 reads as 22050 Hz extended to 44100
  // Hz.
  if (objectType == kObjectSbr || (objectType == kObjectPs && IsParametricStereo(bits))) {
    explicitSbr = true;
    extensionRate = ReadSampleRate(bits);
    objectType = ReadObjectType(bits);
    // The value is dropped, but the read still counts towards the Overrun check.
    if (objectType == kObjectErBsac) bits.Read(4);
  }
  // Type 29 is still here when IsParametricStereo denied it, or when the core type read after the
  // extension is 29 again.
  if (objectType == kObjectPs || (objectType >= kObjectLayer1 && objectType <= kObjectLayer3) ||
      objectType == kObjectAls)
    return std::nullopt;
  if (!explicitSbr) extensionRate = SyncExtensionRate(bits);
  if (bits.Overrun()) return std::nullopt;
  AacConfig found{.channels = kChannelsOfConfiguration[channelConfiguration],
                  .sampleRate = extensionRate != 0 ? extensionRate : sampleRate};
  if (found.channels <= 0 || found.sampleRate <= 0) return std::nullopt;
  return found;
}

}  // namespace mediaplatform::mp4
