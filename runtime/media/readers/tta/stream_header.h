// The 22-byte stream header that a TTA file starts with (after an ID3v2 tag, if any): "TTA1",
// the format, channels, bits per sample, rate and count of samples, and the CRC of those fields.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_TTA_STREAM_HEADER_H_
#define TARVELO_RUNTIME_MEDIA_READERS_TTA_STREAM_HEADER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::tta {

inline constexpr std::size_t kStreamHeaderSize = 22;

struct StreamHeader {
  std::uint16_t channels = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t samples = 0;
  // The frames of rate * 256 / 245 samples that the samples make, the last one shorter: one
  // entry of the seek table each.
  std::uint32_t frames = 0;
};

// Reads the header as libavformat's recognition and its demuxer read it; none when either
// refuses it: another marker or format, no channels, no bits, a rate beyond 1 MHz, no samples,
// a CRC that the fields do not give, or more frames than the demuxer counts.
std::optional<StreamHeader> ReadStreamHeader(std::span<const BYTE, kStreamHeaderSize> bytes);

}  // namespace mediaplatform::tta

#endif  // TARVELO_RUNTIME_MEDIA_READERS_TTA_STREAM_HEADER_H_
