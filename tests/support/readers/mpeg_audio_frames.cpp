/*
 * Turns header fields into the bytes of MPEG audio frames. A frame is its 32-bit header value and
 * a body, filled out with zeros to the size that the same fields give; runs of frames and the
 * frames with Xing or VBRI headers are all made through that one step. The bit rate and sample
 * rate must be ones that the version and layer have, since they are stored as table indexes and a
 * failed lookup fails the test.
 */
#include "tests/support/readers/mpeg_audio_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace tarvelo::test {
namespace {

// The bit rates of each header index: [MPEG-1 or not][layer - 1].
constexpr std::array<std::array<std::array<int, 15>, 3>, 2> kKilobits = {{
    {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}}},
    {{{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}},
}};
// In the order of the header's index: 0 is 44100, 1 is 48000, 2 is 32000.
constexpr std::array<int, 3> kMpeg1Rates = {44100, 48000, 32000};

// How often the MPEG-1 sample rates are halved for a version: 44100 becomes 22050 for MPEG-2 and
// 11025 for MPEG-2.5.
int Halvings(MpegVersion version) {
  return version == MpegVersion::kMpeg1 ? 0 : version == MpegVersion::kMpeg2 ? 1 : 2;
}

// A value not found fails the test but still returns the table's length, 15 or 3, which fits the
// header's 4-bit or 2-bit field and spills into no other.
std::uint32_t IndexOf(auto values, int value) {
  const auto found = std::ranges::find(values, value);
  EXPECT_NE(found, values.end()) << value << " is not a rate of the frame's kind";
  return static_cast<std::uint32_t>(std::distance(values.begin(), found));
}

std::uint32_t RateIndex(const MpegFrame& frame) {
  std::array<int, 3> rates = kMpeg1Rates;
  for (int& rate : rates) rate >>= Halvings(frame.version);
  return IndexOf(rates, frame.sampleRate);
}

// Writes a big-endian value over four bytes at offset.
void PatchBe32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  const Bytes big = Be32(value);
  std::ranges::copy(big, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Where Xing's header lies after the frame header: past the side information.
std::size_t XingOffset(const MpegFrame& frame) {
  const bool mono = frame.mode == ChannelMode::kMono;
  if (frame.version == MpegVersion::kMpeg1) return mono ? 17 : 32;
  return mono ? 9 : 17;
}

}  // namespace

// The default frame gives 0xFFFB9000: version bits 3, layer bits 1, no CRC, bit rate index 9 for
// 128 kbit/s and zeros for the rest.
std::uint32_t MpegFrameHeader(const MpegFrame& frame) {
  constexpr std::uint32_t kVersionBits[] = {3, 2, 0};
  const std::uint32_t version = kVersionBits[static_cast<int>(frame.version)];
  // The layer must be 1 to 3, as it picks the row directly.
  const auto& rates = kKilobits[frame.version == MpegVersion::kMpeg1 ? 0 : 1][frame.layer - 1];
  return 0xFFE00000 | version << 19 | static_cast<std::uint32_t>(4 - frame.layer) << 17 |
         1u << 16 /* no CRC */ | IndexOf(rates, frame.kilobits) << 12 | RateIndex(frame) << 10 |
         (frame.padding ? 1u : 0u) << 9 | static_cast<std::uint32_t>(frame.mode) << 6;
}

// Divisions round down: 144 * 128000 / 44100 gives 417 bytes, or 418 with padding. Layer 1 counts
// in units of 4 bytes, so it multiplies by 4 only after rounding and its padding adds 4 bytes.
std::size_t MpegFrameSize(const MpegFrame& frame) {
  const int padding = frame.padding ? 1 : 0;
  const int bits = frame.kilobits * 1000;
  switch (frame.layer) {
    case 1:
      return static_cast<std::size_t>((12 * bits / frame.sampleRate + padding) * 4);
    case 2:
      return static_cast<std::size_t>(144 * bits / frame.sampleRate + padding);
    default:
      return static_cast<std::size_t>(
          (frame.version == MpegVersion::kMpeg1 ? 144 : 72) * bits / frame.sampleRate + padding);
  }
}

Bytes MpegAudioFrame(const MpegFrame& frame, const Bytes& body) {
  Bytes bytes = Join({Be32(MpegFrameHeader(frame)), body});
  const std::size_t size = MpegFrameSize(frame);
  EXPECT_LE(bytes.size(), size) << "the body does not fit the frame";
  // Adds the zeros after the body, or cuts a body that was too long once the test has failed.
  bytes.resize(size);
  return bytes;
}

Bytes MpegAudioFrames(const MpegFrame& frame, int count) {
  const std::int64_t samples = frame.layer == 1                       ? 384
                               : frame.layer == 2                     ? 1152
                               : frame.version == MpegVersion::kMpeg1 ? 1152
                                                                      : 576;
  // The caller's padding flag is ignored, since the loop decides it for each frame.
  MpegFrame unpadded = frame;
  unpadded.padding = false;
  Bytes frames;
  for (std::int64_t i = 1; i <= count; ++i) {
    // A frame is padded when the frames so far fall short of the bytes of the bit rate.
    const std::int64_t due = i * samples * frame.kilobits * 1000 / (8 * frame.sampleRate);
    MpegFrame next = unpadded;
    // At 128 kbit/s and 44100 Hz, 417 bytes are due after one frame, so it has no padding; 835 are
    // due after two, and 417 + 417 falls short, so the second is padded.
    next.padding = static_cast<std::int64_t>(frames.size() + MpegFrameSize(unpadded)) < due;
    const Bytes one = MpegAudioFrame(next);
    frames.insert(frames.end(), one.begin(), one.end());
  }
  return frames;
}

Bytes XingFrame(const MpegFrame& frame, std::string_view code, const VbrCounts& counts, bool lame) {
  constexpr std::uint32_t kFrames = 0x01, kBytes = 0x02, kToc = 0x04;
  const std::uint32_t flags = (counts.frames ? kFrames : 0) | (counts.bytes ? kBytes : 0) | kToc;
  Bytes body = Join({Filler(XingOffset(frame)), Text(code), Be32(flags)});
  if (counts.frames) body = Join({body, Be32(*counts.frames)});
  if (counts.bytes) body = Join({body, Be32(*counts.bytes)});
  Bytes toc(100);
  // Spreads the 100 entries evenly over 0 to 255, as for a constant bit rate: entry 50 is 128.
  for (std::size_t i = 0; i < toc.size(); ++i) toc[i] = static_cast<BYTE>(i * 256 / 100);
  body = Join({body, toc});
  if (lame) {
    // The version, the tag's revision and method, the low pass, the peak and the gains, the
    // flags, the bit rate, then the delay (576) and padding (1000) in 12 bits each.
    body = Join({body, Text("LAME3.100"), Filler(1), Filler(1), Be32(0), Be16(0), Be16(0),
                 Filler(1), Filler(1), Bytes{0x24, 0x03, 0xE8}, Filler(12)});
  }
  return MpegAudioFrame(frame, body);
}

Bytes VbriFrame(const MpegFrame& frame, std::uint32_t frames, std::uint32_t bytes) {
  Bytes vbri = MpegAudioFrame(
      frame, Join({Filler(32), Text("VBRI"), Be16(1), Be16(0), Be16(75), Be32(0), Be32(0)}));
  // The counts go in last, over zeros: the byte count comes after the frame header (4), the gap
  // (32), "VBRI" and three 16-bit fields (10), and the frame count 4 bytes later.
  PatchBe32(vbri, 4 + 32 + 10, bytes);
  PatchBe32(vbri, 4 + 32 + 14, frames);
  return vbri;
}

}  // namespace tarvelo::test
