// Every ISO media fixture described by the platform's MP4 reader and by the libavformat
// reader: where the MP4 reader takes a file, both must give the same layout, byte for byte
// but for what only the sample tables tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "runtime/media/readers/mp4/mp4_layout.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"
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
    // Timed by its fragments, as libavformat times it.
    {"mp4/fragmented.mp4", true},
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
    // MPEG video (object type 0x6A, the stream MPEG-2), which the reader leaves to libavformat.
    {"mp4/mpeg2_coded_mpeg1.mp4", false},
    {"mp4/ffmpeg_mpeg2_coded_mpeg1.mp4", false},
};

// A fragmented file whose headers libavformat takes at their word where they mark a duration
// unknown (all ones), or whose initialization segment states none: the reader times it by the
// movie extends header or the fragments, or says it does not know; the streams are the same.
struct DocumentedDifference {
  const char* name;
  std::optional<REFERENCE_TIME> duration;
  std::optional<REFERENCE_TIME> libavformatDuration;
};

// The longest track's unknown duration: 0xFFFFFFFF in the audio's timescale of 8000.
constexpr REFERENCE_TIME kAllOnesOfTheAudio = 5'368'709'118'750;

const DocumentedDifference kDocumentedDifferences[] = {
    // The video's fragments end last, at 4199 of its timescale of 12800.
    {"mp4/fragmented_unknown.mp4", 3'280'469, kAllOnesOfTheAudio},
    {"mp4/fragmented_unknown_mehd.mp4", 3'200'000, kAllOnesOfTheAudio},
    {"mp4/init_segment.mp4", std::nullopt, 0},
    {"mp4/init_segment_mehd.mp4", 3'200'000, kAllOnesOfTheAudio},
};

class BothReaders : public testing::TestWithParam<Fixture> {};

TEST_P(BothReaders, GiveTheSameLayout) {
  ExpectTheSameLayoutOfFixture(&mp::ReadMp4Layout, &WithoutSampleTableFacts, GetParam().name,
                               GetParam().ownReader);
}

INSTANTIATE_TEST_SUITE_P(IsoMediaFixtures, BothReaders, testing::ValuesIn(kFixtures),
                         NameOfFixtureCase);

// The tables name every ISO media file under tests/data, so a new fixture cannot miss the
// comparison.
TEST(BothReaders, CoverEveryIsoMediaFixture) {
  for (const std::string& name : FixturesWithExtensions(
           {"avformat", "mp4"}, {".mp4", ".mov", ".m4a", ".m4v", ".3gp", ".3g2"})) {
    EXPECT_TRUE(std::ranges::any_of(kFixtures, [&](const Fixture& f) { return name == f.name; }) ||
                std::ranges::any_of(kDocumentedDifferences,
                                    [&](const DocumentedDifference& d) { return name == d.name; }))
        << name << " is not compared";
  }
}

class DocumentedDifferences : public testing::TestWithParam<DocumentedDifference> {};

TEST_P(DocumentedDifferences, TimeTheFragmentsAsTheirHeadersState) {
  MemorySource file(LoadFixture(GetParam().name));
  mp::ContainerLayout own{};
  ASSERT_EQ(mp::ReadMp4Layout(file, own), S_OK);
  EXPECT_TRUE(file.ReadsStayedInside());
  EXPECT_EQ(own.duration, GetParam().duration);

  mp::ContainerLayout reference{};
  ASSERT_EQ(
      ReadLayoutCleanly(std::string(TARVELO_TEST_DATA_DIR) + "/" + GetParam().name, reference),
      S_OK);
  EXPECT_EQ(reference.duration, GetParam().libavformatDuration);
  reference.duration = own.duration;
  EXPECT_EQ(LayoutDifference(own, WithoutSampleTableFacts(reference)), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DocumentedDifferences, testing::ValuesIn(kDocumentedDifferences),
                         [](const testing::TestParamInfo<DocumentedDifference>& info) {
                           return TestNameOfFixture(info.param.name);
                         });

}  // namespace
}  // namespace tarvelo::test
