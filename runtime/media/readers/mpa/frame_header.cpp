/*
 * Decodes a 32-bit MPEG audio frame header, with its sync bits at the top, by cutting out the bit
 * fields, refusing reserved values, and working out rates, sample count and frame size from two
 * tables and a formula for each layer.
 */
#include "runtime/media/readers/mpa/frame_header.h"

namespace mediaplatform::mpa {
namespace {

// Kilobits per second by [low rate][layer - 1][index]; index 0 is free format.
constexpr int kBitRates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
constexpr int kMpeg1Rates[3] = {44100, 48000, 32000};

}  // namespace

std::optional<FrameHeader> ReadFrameHeader(std::uint32_t header) {
  const std::uint32_t version = header >> 19 & 3;  // 0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3 MPEG-1
  const std::uint32_t layerBits = header >> 17 & 3;
  const std::uint32_t rateIndex = header >> 12 & 0xF;
  const std::uint32_t sampleRateIndex = header >> 10 & 3;
  // These tests also keep the table lookups below in range. Free format (index 0) is refused
  // because it states no bit rate to compute a size from.
  if ((header & 0xFFE00000) != 0xFFE00000 || version == 1 || layerBits == 0 || rateIndex == 0xF ||
      sampleRateIndex == 3 || rateIndex == 0)
    return std::nullopt;
  FrameHeader frame;
  // The bits count down: 3 is Layer I, 1 is Layer III.
  frame.layer = 4 - static_cast<int>(layerBits);
  frame.lowRate = version != 3;
  // MPEG-2 halves the MPEG-1 rate and MPEG-2.5 halves it again: 44100, 22050, 11025.
  const int halvings = (version == 3 ? 0 : 1) + (version == 0 ? 1 : 0);
  frame.sampleRate = kMpeg1Rates[sampleRateIndex] >> halvings;
  frame.channels = (header >> 6 & 3) == 3 ? 1 : 2;
  const int kilobits = kBitRates[frame.lowRate][frame.layer - 1][rateIndex];
  frame.bitRate = kilobits * 1000;
  const std::uint32_t padding = header >> 9 & 1;
  switch (frame.layer) {
    case 1:
      frame.size = (static_cast<std::uint32_t>(kilobits * 12000 / frame.sampleRate) + padding) * 4;
      frame.samples = 384;
      break;
    case 2:
      frame.size = static_cast<std::uint32_t>(kilobits * 144000 / frame.sampleRate) + padding;
      frame.samples = 1152;
      break;
    default:
      // Low-rate Layer III frames hold half the samples, hence the doubled divisor: 64 kbit/s at
      // 22050 Hz gives 208 bytes before padding.
      frame.size = static_cast<std::uint32_t>(kilobits * 144000 /
                                              (frame.sampleRate << (frame.lowRate ? 1 : 0))) +
                   padding;
      frame.samples = frame.lowRate ? 576 : 1152;
      break;
  }
  return frame;
}

}  // namespace mediaplatform::mpa
