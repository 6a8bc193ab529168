// Checks that the AVI reader holds its header list with one read: few reads for any number of
// streams, none outside the held bytes, and the same answers as reading chunk by chunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/media/readers/riff/chunk_format.h"
#include "runtime/media/readers/riff/riff_layout.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/riff_builder.h"

namespace tarvelo::test {
namespace {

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

}  // namespace
}  // namespace tarvelo::test
