// Checks that the AVI reader holds its header list with one read: few reads for any number of
// streams, none outside the held bytes, and the same answers as reading chunk by chunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/media/readers/common/byte_window.h"
#include "runtime/media/readers/riff/chunk_format.h"
#include "runtime/media/readers/riff/riff_layout.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/riff_builder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ByteWindow;
using mediaplatform::ContainerLayout;
using mediaplatform::ReadRiffLayout;
using mediaplatform::riff::kMaxChunkHeaders;

struct ReadCountCase {
  const char* name;
  const char* file;
  std::size_t streams;
};

class FixtureReadCount : public testing::TestWithParam<ReadCountCase> {};

// The RIFF header, the hdrl header, its type and its children: as many for four streams as for
// one.
TEST_P(FixtureReadCount, StaysAtFourReads) {
  MemorySource file(LoadFixture(GetParam().file));
  ContainerLayout layout;
  ASSERT_EQ(ReadRiffLayout(file, layout), S_OK);
  EXPECT_EQ(layout.streams.size(), GetParam().streams);
  EXPECT_LE(file.Reads().size(), 4u);
  EXPECT_TRUE(file.ReadsStayedInside());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FixtureReadCount,
    testing::Values(ReadCountCase{"MjpegPcm", "mjpeg_pcm.avi", 2},
                    ReadCountCase{"TwoVideoTwoAudio", "two_video_two_audio.avi", 4},
                    ReadCountCase{"AudioOnly", "audio_only.avi", 1},
                    ReadCountCase{"TruncatedHdrl", "truncated_hdrl.avi", 1}),
    [](const testing::TestParamInfo<ReadCountCase>& info) { return info.param.name; });

Bytes VideoList() { return StreamList({}, BitmapInfo({})); }

// Makes an AVI whose header list holds count empty JUNK chunks before its one stream.
Bytes AviWithJunkInTheHeader(int count) {
  Bytes junk;
  for (int i = 0; i < count; ++i) {
    const Bytes chunk = Chunk("JUNK", {});
    junk.insert(junk.end(), chunk.begin(), chunk.end());
  }
  return Avi({junk, VideoList()});
}

TEST(HeldHeaderList, SpendsTheSameHeaderBudget) {
  ContainerLayout layout;
  MemorySource within(AviWithJunkInTheHeader(kMaxChunkHeaders / 2));
  EXPECT_EQ(ReadRiffLayout(within, layout), S_OK);
  MemorySource beyond(AviWithJunkInTheHeader(kMaxChunkHeaders));
  EXPECT_EQ(ReadRiffLayout(beyond, layout), VFW_E_INVALID_FILE_FORMAT);
  EXPECT_LE(beyond.Reads().size(), 4u);
}

TEST(HeldHeaderList, ReadsAListOverAMebibyteChunkByChunk) {
  MemorySource file(Avi({VideoList(), Chunk("JUNK", Filler(std::size_t{1} << 20))}));
  ContainerLayout layout;
  ASSERT_EQ(ReadRiffLayout(file, layout), S_OK);
  EXPECT_EQ(layout.streams.size(), 1u);
  EXPECT_TRUE(file.ReadsStayedInside());
  for (const ByteRange& read : file.Reads()) EXPECT_LT(read.count, std::size_t{1} << 16);
}

struct WindowReadCase {
  const char* name;
  std::uint64_t offset;
  std::size_t count;
  bool held;
};

class WindowRead : public testing::TestWithParam<WindowReadCase> {};

// A window over bytes 100 to 110 of a 200-byte file answers only reads inside them.
TEST_P(WindowRead, AnswersOnlyFromTheHeldBytes) {
  Bytes bytes(200);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(i);
  MemorySource file(bytes);
  ByteWindow window;
  ASSERT_TRUE(window.Load(file, 100, 110));
  EXPECT_EQ(file.Reads(), (std::vector<ByteRange>{{100, 10}}));
  EXPECT_EQ(window.Size(), 110u);
  Bytes into(std::min<std::size_t>(GetParam().count, 16), 0xFF);
  EXPECT_EQ(window.Read(GetParam().offset, into.data(), GetParam().count), GetParam().held);
  if (GetParam().held) {
    for (std::size_t i = 0; i < into.size(); ++i) EXPECT_EQ(into[i], GetParam().offset + i);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, WindowRead,
    testing::Values(
        WindowReadCase{"Whole", 100, 10, true}, WindowReadCase{"LastByte", 109, 1, true},
        WindowReadCase{"NothingAtTheEnd", 110, 0, true}, WindowReadCase{"ByteBefore", 99, 1, false},
        WindowReadCase{"ByteAfter", 110, 1, false},
        WindowReadCase{"RunningPastTheEnd", 105, 6, false},
        WindowReadCase{"NothingPastTheEnd", 111, 0, false},
        WindowReadCase{"OffsetAtTheLimit", std::numeric_limits<std::uint64_t>::max(), 1, false},
        WindowReadCase{"CountAtTheLimit", 100, std::numeric_limits<std::size_t>::max(), false}),
    [](const testing::TestParamInfo<WindowReadCase>& info) { return info.param.name; });

TEST(ByteWindowLoad, RefusesBytesPastTheFileAndHoldsNone) {
  MemorySource file(Bytes(64));
  ByteWindow window;
  EXPECT_FALSE(window.Load(file, 32, 65));
  BYTE into = 0;
  EXPECT_FALSE(window.Read(32, &into, 1));
  EXPECT_FALSE(file.ReadsStayedInside());
}

TEST(ByteWindowLoad, ReadsNothingForAnEmptyRun) {
  MemorySource file(Bytes(64));
  ByteWindow window;
  EXPECT_TRUE(window.Load(file, 40, 40));
  EXPECT_TRUE(window.Load(file, 40, 20));
  EXPECT_TRUE(file.Reads().empty());
  BYTE into = 0;
  EXPECT_FALSE(window.Read(40, &into, 1));
}

}  // namespace
}  // namespace tarvelo::test
