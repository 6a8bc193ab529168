// Feeds the MPEG audio reader files built in memory, whole, damaged and unfamiliar: each that
// it describes libavformat describes the same; each that it cannot describe as a whole is left
// to libavformat (VFW_E_UNKNOWN_FILE_TYPE, the layout untouched); no read leaves the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/media/readers/common/read_ahead_source.h"
#include "runtime/media/readers/mpa/mpeg_audio_layout.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/id3v2_tag_builder.h"
#include "tests/support/readers/in_memory_file.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/mpeg_audio_frames.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

constexpr MpegFrame kMp3{};  // MPEG-1 layer 3, 128 kbit/s, 44.1 kHz, stereo
constexpr MpegFrame kMono{.mode = ChannelMode::kMono};
constexpr MpegFrame kLayer2{.layer = 2, .kilobits = 192, .sampleRate = 48000};
constexpr MpegFrame kLayer1{.layer = 1, .kilobits = 192, .sampleRate = 32000};
constexpr MpegFrame kMpeg2{.version = MpegVersion::kMpeg2, .kilobits = 64, .sampleRate = 22050};
constexpr MpegFrame kMpeg25{.version = MpegVersion::kMpeg25,
                            .kilobits = 32,
                            .sampleRate = 8000,
                            .mode = ChannelMode::kMono};

MpegFrame At(MpegFrame frame, int kilobits) {
  frame.kilobits = kilobits;
  return frame;
}

// count frames of bit rates that change from frame to frame, as a VBR encoder writes them.
Bytes VariedFrames(const MpegFrame& frame, int count) {
  constexpr int kRates[] = {128, 160, 96, 192, 112, 256, 64, 320, 80, 224};
  Bytes frames;
  for (int i = 0; i < count; ++i) {
    const Bytes one = MpegAudioFrame(At(frame, kRates[(i * 7) % 10]));
    frames.insert(frames.end(), one.begin(), one.end());
  }
  return frames;
}

std::uint32_t SizeOf(const Bytes& bytes) { return static_cast<std::uint32_t>(bytes.size()); }

Bytes Id3v1() { return Join({Text("TAG"), Filler(125)}); }
Bytes ApeTag() {
  const Bytes item = Join({Le32(6), Le32(0), Text("Title"), Filler(1), Text("A tone")});
  const auto part = [&](std::uint32_t flags) {
    return Join(
        {Text("APETAGEX"), Le32(2000), Le32(SizeOf(item) + 32), Le32(1), Le32(flags), Filler(8)});
  };
  return Join({part(0xA0000000), item, part(0x80000000)});
}

Bytes Cbr() { return MpegAudioFrames(kMp3, 60); }
Bytes Vbr() { return VariedFrames(kMp3, 120); }
Bytes ShortVbr() { return VariedFrames(kMp3, 20); }
Bytes XingVbr() {
  const Bytes frames = Vbr();
  return Join({XingFrame(kMp3, "Xing", {120, SizeOf(frames)}, true), frames});
}
Bytes InfoCbr() {
  const Bytes frames = Cbr();
  return Join({XingFrame(kMp3, "Info", {60, SizeOf(frames)}, true), frames});
}
// The parser's mean of the bit rates over the frames of libavformat's look.
Bytes XingFramesOnly() {
  return Join({XingFrame(kMono, "Xing", {90, {}}, false), VariedFrames(kMono, 90)});
}
Bytes XingCountingNothing() { return Join({XingFrame(kMp3, "Xing", {}, false), Cbr()}); }
Bytes XingBytesOnly() {
  const Bytes frames = Vbr();
  return Join({XingFrame(kMp3, "Xing", {{}, SizeOf(frames)}, false), frames});
}
Bytes XingOfJoinedFiles() {
  const Bytes frames = Vbr();
  return Join({XingFrame(kMp3, "Xing", {120, SizeOf(frames) / 2}, false), frames});
}
Bytes Vbri() {
  const Bytes frames = Vbr();
  return Join({VbriFrame(kMp3, 120, SizeOf(frames)), frames});
}
Bytes Mpeg2Xing() {
  return Join({XingFrame(kMpeg2, "Xing", {80, 80 * 200}, true), MpegAudioFrames(kMpeg2, 80)});
}
Bytes Layer2() { return MpegAudioFrames(kLayer2, 50); }
Bytes Layer1() { return MpegAudioFrames(kLayer1, 120); }
Bytes Layer2Varied() {
  Bytes frames;
  for (int i = 0; i < 60; ++i) {
    const Bytes one = MpegAudioFrame(At(kLayer2, i % 2 == 0 ? 192 : 384));
    frames.insert(frames.end(), one.begin(), one.end());
  }
  return frames;
}
Bytes Mpeg2() { return MpegAudioFrames(kMpeg2, 70); }
Bytes Mpeg25() { return MpegAudioFrames(kMpeg25, 40); }
Bytes JointStereo() {
  MpegFrame joint = kMp3;
  joint.mode = ChannelMode::kJointStereo;
  return MpegAudioFrames(joint, 50);
}

Bytes Id3v23() { return Join({Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "A tone"), 100), Cbr()}); }
Bytes LargeId3v23() { return Join({Id3v2Tag(3, Id3v2PictureFrame(100'000)), Cbr()}); }
Bytes Id3v24Footer() {
  return Join({Id3v2Tag(4, Id3v2TextFrame(4, "TIT2", "A tone"), 0, kId3v2FooterFlag), Vbr()});
}
Bytes Id3v23Footer() {
  return Join({Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "A tone"), 0, kId3v2FooterFlag), Cbr()});
}
Bytes TwoTags() {
  return Join({Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "A tone")),
               Id3v2Tag(4, Id3v2TextFrame(4, "TPE1", "tarvelo"), 30), XingVbr()});
}
Bytes TagPastTheEnd() {
  Bytes tag = Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "A tone"), 100);
  tag.resize(60);
  return tag;
}
Bytes Id3v1End() { return Join({Cbr(), Id3v1()}); }
Bytes ApeEnd() { return Join({Vbr(), ApeTag(), Id3v1()}); }
Bytes GarbageEnd() { return Join({Cbr(), Text("not a tag at all")}); }
Bytes HeaderInTheTail() {
  return Join({Cbr(), Text("TAG"), Be32(MpegFrameHeader(kMp3)), Filler(121)});
}

Bytes CutFrame() {
  Bytes frames = Cbr();
  frames.resize(frames.size() - 100);
  return frames;
}
// Frames whose headers state no bit rate (index 0).
Bytes FreeFormat() {
  Bytes frames;
  for (int i = 0; i < 40; ++i) {
    Bytes one = MpegAudioFrame(kMp3);
    one[2] &= 0x0F;
    frames.insert(frames.end(), one.begin(), one.end());
  }
  return frames;
}
Bytes MixedLayers() {
  return Join({MpegAudioFrames(kMp3, 30), MpegAudioFrames(At(kLayer2, 192), 30)});
}
Bytes MixedRates() { return Join({Cbr(), MpegAudioFrames(kMpeg2, 30)}); }
Bytes MixedChannels() { return Join({Cbr(), MpegAudioFrames(kMono, 30)}); }
Bytes FirstTwoUnlike() {
  MpegFrame joint = kMp3;
  joint.mode = ChannelMode::kJointStereo;
  return Join({MpegAudioFrame(kMp3), MpegAudioFrames(joint, 50)});
}
Bytes ZerosBefore() { return Join({Filler(64), Cbr()}); }
Bytes JunkBefore() { return Join({Text("junk"), Cbr()}); }
Bytes FewFrames() { return MpegAudioFrames(kMp3, 3); }
// Streams without a frame count larger than libavformat's read budget (40 MB), which it times
// by its estimate alone.
constexpr int kFramesBeyondTheBudget = 40'000'000 / 576;
Bytes Layer2BeyondTheBudget() { return MpegAudioFrames(kLayer2, kFramesBeyondTheBudget); }
Bytes VariedBeyondTheBudget() { return VariedFrames(kMp3, 40'000'000 / 600); }
Bytes Nothing() { return {}; }
// Frames whose first bytes a subtitle format's probe takes for its own mark.
Bytes TextInTheFrames() {
  Bytes frames;
  for (int i = 0; i < 4; ++i) {
    const Bytes one = MpegAudioFrame(kMpeg25, Text("******** START SCRIPT ********"));
    frames.insert(frames.end(), one.begin(), one.end());
  }
  return frames;
}

// Frames past the read budget of libavformat's count: 31 MiB of 128 kbit/s at 44.1 kHz.
constexpr int kLongFrames = (31 << 20) / 418;
Bytes LongWithXing() {
  const Bytes frames = MpegAudioFrames(kMp3, kLongFrames);
  return Join({XingFrame(kMp3, "Xing", {kLongFrames, SizeOf(frames)}, false), frames});
}
Bytes LongWithoutCount() { return MpegAudioFrames(kMp3, kLongFrames); }
// libavformat reads no further than its look when a header counts the frames.
Bytes XingBeforeNoTag() { return Join({InfoCbr(), Text("not a tag at all")}); }

const BuiltFileCase kBuiltFiles[] = {
    {"constant bit rate", Cbr, S_OK, 1},
    {"variable bit rate", Vbr, S_OK, 1},
    {"variable bit rate shorter than libavformat's look", ShortVbr, S_OK, 1},
    {"Xing header with the LAME tag", XingVbr, S_OK, 1},
    {"Info header with the LAME tag", InfoCbr, S_OK, 1},
    {"Xing header counting frames only, mono", XingFramesOnly, S_OK, 1},
    {"Xing header counting nothing", XingCountingNothing, S_OK, 1},
    {"VBRI header", Vbri, S_OK, 1},
    {"MPEG-2 Xing header", Mpeg2Xing, S_OK, 1},
    {"layer 2", Layer2, S_OK, 1},
    {"layer 2 of two bit rates", Layer2Varied, S_OK, 1},
    {"layer 2 larger than libavformat's budget", Layer2BeyondTheBudget, S_OK, 1},
    {"variable bit rate larger than libavformat's budget", VariedBeyondTheBudget, S_OK, 1},
    {"layer 1", Layer1, S_OK, 1},
    {"MPEG-2", Mpeg2, S_OK, 1},
    {"MPEG-2.5", Mpeg25, S_OK, 1},
    {"joint stereo", JointStereo, S_OK, 1},
    {"ID3v2.3 tag", Id3v23, S_OK, 1},
    {"ID3v2.3 tag of 100 KB", LargeId3v23, S_OK, 1},
    {"ID3v2.4 tag with its footer", Id3v24Footer, S_OK, 1},
    {"two ID3v2 tags", TwoTags, S_OK, 1},
    {"ID3v1 tag at the end", Id3v1End, S_OK, 1},
    {"APE and ID3v1 tags at the end", ApeEnd, S_OK, 1},
    {"Info header before bytes that are no tag", XingBeforeNoTag, S_OK, 1},
    {"31 MiB with a Xing header", LongWithXing, S_OK, 1},
    {"31 MiB without a frame count", LongWithoutCount, VFW_E_UNKNOWN_FILE_TYPE},
    // libavformat's probe and its reader disagree on where the tag ends.
    {"ID3v2.3 tag with a footer flag", Id3v23Footer, VFW_E_UNKNOWN_FILE_TYPE},
    {"ID3v2 tag past the end", TagPastTheEnd, VFW_E_UNKNOWN_FILE_TYPE},
    {"Xing header counting bytes only", XingBytesOnly, VFW_E_UNKNOWN_FILE_TYPE},
    {"Xing header of joined files", XingOfJoinedFiles, VFW_E_UNKNOWN_FILE_TYPE},
    {"bytes after the frames", GarbageEnd, VFW_E_UNKNOWN_FILE_TYPE},
    {"a frame header in the tail", HeaderInTheTail, VFW_E_UNKNOWN_FILE_TYPE},
    {"last frame cut", CutFrame, VFW_E_UNKNOWN_FILE_TYPE},
    {"free format", FreeFormat, VFW_E_UNKNOWN_FILE_TYPE},
    {"layers 3 and 2", MixedLayers, VFW_E_UNKNOWN_FILE_TYPE},
    {"two rates", MixedRates, VFW_E_UNKNOWN_FILE_TYPE},
    {"stereo then mono", MixedChannels, VFW_E_UNKNOWN_FILE_TYPE},
    {"first two frames of other modes", FirstTwoUnlike, VFW_E_UNKNOWN_FILE_TYPE},
    {"zeros before the frames", ZerosBefore, VFW_E_UNKNOWN_FILE_TYPE},
    {"junk before the frames", JunkBefore, VFW_E_UNKNOWN_FILE_TYPE},
    {"three frames", FewFrames, VFW_E_UNKNOWN_FILE_TYPE},
    {"empty file", Nothing, VFW_E_UNKNOWN_FILE_TYPE},
    {"text a subtitle probe takes", TextInTheFrames, VFW_E_UNKNOWN_FILE_TYPE},
};

mp::ContainerLayout AsItIs(mp::ContainerLayout layout) { return layout; }

class BuiltFile : public testing::TestWithParam<BuiltFileCase> {};

TEST_P(BuiltFile, IsDescribedAsLibavformatDescribesItOrLeftToIt) {
  ExpectTheStatusOfBuiltFile(mp::ReadMpegAudioLayout, AsItIs, GetParam().make(), GetParam().status,
                             GetParam().streams);
}

INSTANTIATE_TEST_SUITE_P(MpegAudioFiles, BuiltFile, testing::ValuesIn(kBuiltFiles));

// A picture in the ID3v2 tag of a file without a frame count: libavformat's attached picture
// stream gets the duration estimated in its own time base, which may make the file's a few
// microseconds longer; the reader leaves the file to libavformat where it would.
TEST(PictureInTheTag, LeavesTheFileAsLibavformatWouldTimeIt) {
  for (int frames = 30; frames < 50; ++frames) {
    const Bytes file = Join({Id3v2Tag(3, Id3v2PictureFrame(64)), MpegAudioFrames(kMpeg2, frames)});
    MemorySource source(file);
    mp::ContainerLayout own{};
    const HRESULT status = mp::ReadMpegAudioLayout(source, own);
    EXPECT_TRUE(status == S_OK || status == VFW_E_UNKNOWN_FILE_TYPE) << frames;
    if (status != S_OK) continue;
    mp::ContainerLayout reference{};
    ASSERT_EQ(ReadDescriptorCleanly(InMemoryFile(file).get(), reference), S_OK);
    EXPECT_EQ(LayoutDifference(own, reference), "") << frames;
  }
}

// A cover picture of 730 KB in the ID3v2 tag: the reader passes over the tag by its header and
// reads none of the picture.
TEST(LargeCover, IsPassedOverUnread) {
  const Bytes tag =
      Id3v2Tag(3, Join({Id3v2TextFrame(3, "TIT2", "A tone"), Id3v2PictureFrame(730'000)}));
  const Bytes file = Join({tag, XingVbr()});
  ExpectTheStatusOfBuiltFile(mp::ReadMpegAudioLayout, AsItIs, file, S_OK, 1);
  MemorySource source(file);
  mp::ContainerLayout layout{};
  ASSERT_EQ(mp::ReadMpegAudioLayout(source, layout), S_OK);
  // The tag's header comes with the first block that the reader reads ahead; the picture is
  // all after it.
  for (const ByteRange& read : source.Reads()) {
    EXPECT_TRUE(read.offset + read.count <= mp::kReadAheadBlock || read.offset >= tag.size())
        << read.count << " bytes at " << read.offset;
  }
}

// Files of another kind, 2 MB, that do not start with MPEG audio frames: samples that hold
// none, and a program stream's first pack, whose audio packets hold frames further in. The
// reader hands each on from its first 8 KiB, where libavformat's probe would read a megabyte
// over its rounds.
Bytes OtherSamples() {
  Bytes file(2'000'000);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<BYTE>((i * 37) >> 3);
  return file;
}

Bytes FramesInAPacket() {
  Bytes file = OtherSamples();
  const Bytes pack =
      Join({Bytes{0, 0, 1, 0xBA}, Filler(3000, 0x55), Bytes{0, 0, 1, 0xC0, 0x10, 0}});
  const Bytes frames = MpegAudioFrames(kLayer2, 10);
  std::copy(pack.begin(), pack.end(), file.begin());
  std::copy(frames.begin(), frames.end(), file.begin() + static_cast<std::ptrdiff_t>(pack.size()));
  return file;
}

TEST(NoFramesAtTheStart, IsHandedOnFromItsFirstBytes) {
  for (const auto& make : {OtherSamples, FramesInAPacket}) {
    const Bytes file = make();
    ExpectTheStatusOfBuiltFile(mp::ReadMpegAudioLayout, AsItIs, file, VFW_E_UNKNOWN_FILE_TYPE, 0);
    MemorySource source(file);
    mp::ContainerLayout layout{};
    ASSERT_EQ(mp::ReadMpegAudioLayout(source, layout), VFW_E_UNKNOWN_FILE_TYPE);
    for (const ByteRange& read : source.Reads())
      EXPECT_LE(read.offset + read.count, 8u << 10) << read.count << " at " << read.offset;
  }
}

}  // namespace
}  // namespace tarvelo::test
