// Every ISO media fixture described by the platform's MP4 reader and by the libavformat
// reader: where the MP4 reader takes a file, both must give the same layout, byte for byte
// but for what only the sample tables tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/media/readers/mp4/mp4_layout.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

using Fixture = FixtureCase;

const Fixture kFixtures[] = {
    {"avformat/h264_aac.mp4", true},
    // Cut before its index: no movie box, so libavformat says what it says of it.
    {"avformat/truncated_index.mp4", false},
    // MPEG-4 Part 2 video, whose picture size libavformat learns from the stream itself.
    {"avformat/mp4v_late_video.mp4", false},
    {"mp4/moov_last.mp4", true},
    {"mp4/moov_first.mp4", true},
    {"mp4/large_sizes.mp4", true},
    {"mp4/size_zero_last.mp4", true},
    // The duration of a fragmented file lies in its fragments.
    {"mp4/fragmented.mp4", false},
    {"mp4/hevc_only.mp4", true},
    {"mp4/aac_stereo.m4a", true},
    {"mp4/mp3_only.mp4", true},
    {"mp4/four_tracks.mp4", true},
    {"mp4/edit_list.mp4", true},
    {"mp4/mjpeg_twos.mov", true},
    {"mp4/sowt.mov", true},
    {"mp4/in24.mov", true},
    {"mp4/ulaw.mov", true},
    {"mp4/aac.mov", true},
    {"mp4/clip.3gp", true},
};

class BothReaders : public testing::TestWithParam<Fixture> {};

TEST_P(BothReaders, GiveTheSameLayout) {
  ExpectTheSameLayoutOfFixture(&mp::ReadMp4Layout, &WithoutSampleTableFacts, GetParam().name,
                               GetParam().ownReader);
}

INSTANTIATE_TEST_SUITE_P(IsoMediaFixtures, BothReaders, testing::ValuesIn(kFixtures),
                         NameOfFixtureCase);

// The table names every ISO media file under tests/data, so a new fixture cannot miss the
// comparison.
TEST(BothReaders, CoverEveryIsoMediaFixture) {
  for (const std::string& name : FixturesWithExtensions(
           {"avformat", "mp4"}, {".mp4", ".mov", ".m4a", ".m4v", ".3gp", ".3g2"})) {
    EXPECT_TRUE(std::ranges::any_of(kFixtures, [&](const Fixture& f) { return name == f.name; }))
        << name << " is not compared";
  }
}

}  // namespace
}  // namespace tarvelo::test
