// The seven-byte header that starts every frame of an ADTS AAC stream: its fixed part, the same
// in every frame of a stream, and its variable part, the frame's length.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_HEADER_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_HEADER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::adts {

inline constexpr std::size_t kAdtsHeaderSize = 7;
// The bytes of the CRC that follows the header of a protected frame.
inline constexpr std::size_t kAdtsCrcSize = 2;

// The profile field: the audio object type less one.
enum class AdtsProfile {
  kMain = 0,
  kLowComplexity = 1,
  kScalableSampleRate = 2,
  kLongTermPrediction = 3
};

struct AdtsHeader {
  // The fixed header's 28 bits (sync word to home bit), to compare frame with frame.
  std::uint32_t fixedBits = 0;
  AdtsProfile profile = AdtsProfile::kMain;
  int samplingIndex = 0;
  int channelConfiguration = 0;  // 0: the channels are in a program config element
  bool protectionAbsent = true;
  std::uint32_t frameLength = 0;  // the header included
  int rawDataBlocks = 1;          // the frame's AAC frames of 1024 samples each
};

// The header at the start of bytes (at least kAdtsHeaderSize of them), or nothing when they do
// not start with the sync word and the layer of 0 that every ADTS header has.
std::optional<AdtsHeader> ReadAdtsHeader(std::span<const BYTE> bytes);

// What a frame after the first needs of its header: its fixed bits (which hold the sync word
// and the layer, to compare with the first frame's), its length and its AAC frames.
struct AdtsFrameSpan {
  std::uint32_t fixedBits = 0;
  std::uint32_t frameLength = 0;
  int rawDataBlocks = 1;
};

// The frame span of the kAdtsHeaderSize bytes of a header, read without a check, for the walk
// over every frame of a file (inline: it runs once a frame).
inline AdtsFrameSpan ReadFrameSpan(std::span<const BYTE, kAdtsHeaderSize> header) {
  return {.fixedBits = std::uint32_t{header[0]} << 20 | std::uint32_t{header[1]} << 12 |
                       std::uint32_t{header[2]} << 4 | std::uint32_t{header[3]} >> 4,
          .frameLength = (std::uint32_t{header[3]} & 3) << 11 | std::uint32_t{header[4]} << 3 |
                         std::uint32_t{header[5]} >> 5,
          .rawDataBlocks = (header[6] & 3) + 1};
}

// The sampling rate of an index, 0 for an index that names none.
std::uint32_t SampleRateOfIndex(int samplingIndex);

}  // namespace mediaplatform::adts

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_HEADER_H_
