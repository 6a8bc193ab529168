#include "runtime/media/readers/common/flac_stream_info.h"

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform {

std::optional<FlacStreamInfo> ReadFlacStreamInfo(std::span<const BYTE> body) {
  ByteCursor cursor(body);
  FlacStreamInfo info;
  info.min_block_size = cursor.Be16();
  info.max_block_size = cursor.Be16();
  info.min_frame_size = cursor.Be24();
  info.max_frame_size = cursor.Be24();
  // 20 bits of sample rate, 3 of channels less one, 5 of bits per sample less one and 36 of
  // total samples share the next 8 bytes.
  const std::uint64_t packed = cursor.Be64();
  if (!cursor.Ok()) return std::nullopt;
  info.sample_rate = static_cast<std::uint32_t>(packed >> 44);
  info.channels = static_cast<std::uint32_t>((packed >> 41) & 0x7) + 1;
  info.bits_per_sample = static_cast<std::uint32_t>((packed >> 36) & 0x1F) + 1;
  info.total_samples = packed & 0xFFFFFFFFFULL;
  return info;
}

}  // namespace mediaplatform
