// MPEG audio files cut short, as a download stopped or a copy cut leaves them, whose Xing, Info
// or VBRI header still counts every frame of the whole stream: the reader times each by the
// frames that its bytes hold, where libavformat takes the header's count; the layouts are
// otherwise the same, and nothing of the platform stays alive. The fixtures cut so are in
// both_readers_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/mpa/mpeg_audio_layout.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/mpeg_audio_frames.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

constexpr MpegFrame kMp3{};  // MPEG-1 layer 3, 128 kbit/s, 44.1 kHz, stereo: 1,152 samples
constexpr MpegFrame kMpeg2{.version = MpegVersion::kMpeg2, .kilobits = 64, .sampleRate = 22050};
constexpr MpegFrame kMono{.kilobits = 64, .mode = ChannelMode::kMono};
constexpr MpegFrame kLowestMono{.kilobits = 32, .mode = ChannelMode::kMono};

std::uint32_t SizeOf(const Bytes& bytes) { return static_cast<std::uint32_t>(bytes.size()); }

// count frames whose bit rates go round ten of the layer's, from 64 to 320 kbit/s, as a VBR
// encoder writes them: every ten hold the same bytes.
Bytes VariedFrames(int count) {
  constexpr int kRates[] = {128, 160, 96, 192, 112, 256, 64, 320, 80, 224};
  Bytes frames;
  for (int i = 0; i < count; ++i) {
    MpegFrame one = kMp3;
    one.kilobits = kRates[i % 10];
    frames = Join({frames, MpegAudioFrame(one)});
  }
  return frames;
}

// A file of the header's frame that counts the frames, and the frames, cut after the first
// kept bytes of the frames. The header states the bytes from its own frame on, as encoders
// count them, unless statesBytes is false.
Bytes CutXing(const MpegFrame& frame, std::string_view code, const Bytes& frames, int count,
              std::size_t kept, bool statesBytes = true) {
  const std::uint32_t stated = SizeOf(MpegAudioFrame(frame)) + SizeOf(frames);
  const VbrCounts counts{static_cast<std::uint32_t>(count),
                         statesBytes ? std::optional(stated) : std::nullopt};
  const Bytes header = XingFrame(frame, code, counts, true);
  Bytes file = Join({header, frames});
  file.resize(header.size() + kept);
  return file;
}
Bytes CutVbri(const Bytes& frames, int count, std::size_t kept) {
  const std::uint32_t stated = SizeOf(MpegAudioFrame(kMp3)) + SizeOf(frames);
  const Bytes header = VbriFrame(kMp3, static_cast<std::uint32_t>(count), stated);
  Bytes file = Join({header, frames});
  file.resize(header.size() + kept);
  return file;
}

// The bytes of the first frames of a stream, and more.
std::size_t Through(const Bytes& frames, std::size_t more = 0) { return frames.size() + more; }

// An Info header and count frames of a constant bit rate, cut after kept of them and extra
// bytes.
Bytes CutInfo(int count, int kept, std::size_t extra, bool statesBytes = true) {
  return CutXing(kMp3, "Info", MpegAudioFrames(kMp3, count), count,
                 Through(MpegAudioFrames(kMp3, kept), extra), statesBytes);
}

struct CutCase {
  const char* name;
  Bytes (*make)();
  std::uint32_t framesHeld;
  std::uint32_t framesStated;
  std::uint32_t samplesPerFrame = 1152;
  int rate = 44100;
};
void PrintTo(const CutCase& row, std::ostream* out) { *out << row.name; }

const CutCase kCuts[] = {
    // Inside libavformat's look at the first second, which meets the cut: the frames walked.
    {"Info header, cut inside a frame", +[] { return CutInfo(60, 20, 100); }, 20, 60},
    {"Info header, cut inside a frame header", +[] { return CutInfo(60, 20, 2); }, 20, 60},
    {"Xing header, cut inside a frame",
     +[] { return CutXing(kMp3, "Xing", VariedFrames(60), 60, Through(VariedFrames(13), 50)); }, 13,
     60},
    {"MPEG-2 Xing header, cut inside a frame",
     +[] {
       return CutXing(kMpeg2, "Xing", MpegAudioFrames(kMpeg2, 80), 80,
                      Through(MpegAudioFrames(kMpeg2, 30), 9));
     },
     30, 80, 576, 22050},
    // Where the walk meets no cut frame: the stated bytes per frame.
    {"Info header, cut between two frames", +[] { return CutInfo(60, 20, 0); }, 20, 60},
    {"Info header, cut after the look", +[] { return CutInfo(200, 150, 100); }, 150, 200},
    {"Xing header, cut after the look",
     +[] { return CutXing(kMp3, "Xing", VariedFrames(120), 120, Through(VariedFrames(100), 50)); },
     100, 120},
    {"VBRI header, cut after the look",
     +[] { return CutVbri(VariedFrames(120), 120, Through(VariedFrames(90), 7)); }, 90, 120},
    // Without the stated bytes: the least size of the stream's frames (an Info header's, of one
    // bit rate; a Xing header's at the lowest bit rate, here the stream's).
    {"Info header of frames only, cut after the look",
     +[] { return CutInfo(200, 150, 100, false); }, 150, 200},
    {"Xing header of frames only, cut after the look",
     +[] {
       return CutXing(kMono, "Xing", MpegAudioFrames(kLowestMono, 200), 200,
                      Through(MpegAudioFrames(kLowestMono, 80), 50), false);
     },
     80, 200},
};

REFERENCE_TIME TimeOf(std::uint32_t frames, std::uint32_t samplesPerFrame, int rate) {
  return *mp::ReferenceTimeInWholeMicroseconds(std::uint64_t{frames} * samplesPerFrame,
                                               static_cast<std::uint64_t>(rate));
}

class CutFile : public PlatformTest, public testing::WithParamInterface<CutCase> {};

TEST_P(CutFile, LastsAsLongAsTheFramesItHolds) {
  const CutCase& row = GetParam();
  ExpectTheSameLayoutButTheDuration(mp::ReadMpegAudioLayout, row.make(),
                                    TimeOf(row.framesHeld, row.samplesPerFrame, row.rate),
                                    TimeOf(row.framesStated, row.samplesPerFrame, row.rate));
}

INSTANTIATE_TEST_SUITE_P(MpegAudioFiles, CutFile, testing::ValuesIn(kCuts));

}  // namespace
}  // namespace tarvelo::test
