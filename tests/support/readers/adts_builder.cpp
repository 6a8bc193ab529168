// Writes ADTS headers bit by bit in the order of their fields.
#include "tests/support/readers/adts_builder.h"

namespace tarvelo::test {

Bytes AdtsFrame(const AdtsFields& fields, const Bytes& payload) {
  const std::size_t crc = fields.protectionAbsent ? 0 : 2;
  const std::uint64_t length = fields.frameLength.value_or(7 + crc + payload.size());
  constexpr std::uint64_t kFullBuffer = 0x7FF;  // a stream of variable bit rate
  const std::uint64_t header =
      std::uint64_t{0xFFF} << 44 | std::uint64_t{fields.protectionAbsent} << 40 |
      std::uint64_t(fields.profile & 3) << 38 | std::uint64_t(fields.samplingIndex & 15) << 34 |
      std::uint64_t(fields.channelConfiguration & 7) << 30 | (length & 0x1FFF) << 13 |
      kFullBuffer << 2 | std::uint64_t((fields.rawDataBlocks - 1) & 3);
  Bytes frame;
  for (int shift = 48; shift >= 0; shift -= 8) frame.push_back(static_cast<BYTE>(header >> shift));
  return Join({frame, Filler(crc), payload});
}

Bytes AdtsFrames(const AdtsFields& fields, const Bytes& payload, std::size_t count) {
  Bytes frames;
  const Bytes frame = AdtsFrame(fields, payload);
  for (std::size_t i = 0; i < count; ++i) frames.insert(frames.end(), frame.begin(), frame.end());
  return frames;
}

// As ffmpeg's encoder writes silence: an element with no scale factor bands, then the end.
Bytes SilentMonoBlock() { return {0x01, 0x18, 0x20, 0x07}; }
Bytes SilentStereoBlock() { return {0x21, 0x10, 0x04, 0x60, 0x8C, 0x1C}; }

}  // namespace tarvelo::test
