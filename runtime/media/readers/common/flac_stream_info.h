// FLAC's STREAMINFO block, which a native FLAC file and a FLAC stream in Ogg both carry: the
// facts of the stream as its encoder states them.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_FLAC_STREAM_INFO_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_FLAC_STREAM_INFO_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform {

// The size of a STREAMINFO block's body.
inline constexpr std::size_t kFlacStreamInfoSize = 34;

struct FlacStreamInfo {
  std::uint16_t min_block_size = 0;
  std::uint16_t max_block_size = 0;
  std::uint32_t min_frame_size = 0;
  std::uint32_t max_frame_size = 0;
  std::uint32_t sample_rate = 0;
  std::uint32_t channels = 0;
  std::uint32_t bits_per_sample = 0;
  // 0 when the encoder did not know the count.
  std::uint64_t total_samples = 0;
};

// The facts of a STREAMINFO body (its first kFlacStreamInfoSize bytes), or nothing when body is
// shorter.
std::optional<FlacStreamInfo> ReadFlacStreamInfo(std::span<const BYTE> body);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_FLAC_STREAM_INFO_H_
