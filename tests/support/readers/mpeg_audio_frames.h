// Builds MPEG audio frames for the readers' tests: frame headers of any layer, version, rate
// and mode, frames of silence of the size their header states, and the VBR headers (Xing's or
// Info with a LAME tag, VBRI's) that encoders write in a first frame.
#ifndef TARVELO_TESTS_SUPPORT_READERS_MPEG_AUDIO_FRAMES_H_
#define TARVELO_TESTS_SUPPORT_READERS_MPEG_AUDIO_FRAMES_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {

enum class MpegVersion { kMpeg1, kMpeg2, kMpeg25 };
enum class ChannelMode { kStereo = 0, kJointStereo = 1, kDualChannel = 2, kMono = 3 };

// One frame's header fields; the bit rate in kbit/s (one of the layer's and version's rates, or
// 0 for free format), the rate in Hz (one of the version's).
struct MpegFrame {
  MpegVersion version = MpegVersion::kMpeg1;
  int layer = 3;
  int kilobits = 128;
  int sampleRate = 44100;
  ChannelMode mode = ChannelMode::kStereo;
  bool padding = false;
};

// The four header bytes' value.
std::uint32_t MpegFrameHeader(const MpegFrame& frame);
// The frame's size as its header states it, header included.
std::size_t MpegFrameSize(const MpegFrame& frame);
// The frame: its header and body (zeros after the given bytes, up to the frame's size).
Bytes MpegAudioFrame(const MpegFrame& frame, const Bytes& body = {});
// count frames of silence in a row, padded as an encoder pads them to keep their bit rate.
Bytes MpegAudioFrames(const MpegFrame& frame, int count);

// A VBR header's counts: none leaves the field out.
struct VbrCounts {
  std::optional<std::uint32_t> frames;
  std::optional<std::uint32_t> bytes;
};
// A layer 3 frame that holds Xing's header (code "Xing" or "Info") with the counts, a table of
// contents, and a LAME tag with the encoder's delay and padding when lame is set.
Bytes XingFrame(const MpegFrame& frame, std::string_view code, const VbrCounts& counts, bool lame);
// A layer 3 frame that holds VBRI's header of version 1 with both counts.
Bytes VbriFrame(const MpegFrame& frame, std::uint32_t frames, std::uint32_t bytes);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_MPEG_AUDIO_FRAMES_H_
