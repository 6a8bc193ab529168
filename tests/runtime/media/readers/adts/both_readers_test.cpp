// Every ADTS fixture described by the platform's ADTS reader and by the libavformat reader:
// where the ADTS reader takes a file, both must give the same layout, byte for byte, and the
// same duration. Every other fixture of the tree, of whatever kind, the ADTS reader leaves to
// the readers after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/media/readers/adts/adts_layout.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

const FixtureCase kFixtures[] = {
    // Of variable bit rate, mono 22.05 kHz, bare and behind a tag.
    {"avformat/aac_vbr.aac", true},
    {"avformat/aac_vbr_id3.aac", true},
    {"adts/cbr_mono_32000.aac", true},
    {"adts/cbr_stereo_44100.aac", true},
    {"adts/vbr_stereo_48000.aac", true},
    {"adts/cbr_51_48000.aac", true},
    {"adts/cbr_71_48000.aac", true},
    {"adts/vbr_mono_88200.aac", true},
    {"adts/cbr_stereo_96000.aac", true},
    {"adts/main_stereo_44100.aac", true},
    {"adts/ltp_mono_48000.aac", true},
    // Rates to which an encoder may add spectral band replication, which a silent first frame
    // shows is absent.
    {"adts/cbr_mono_16000.aac", true},
    {"adts/vbr_mono_8000.aac", true},
    // Longer than the second that libavformat's analysis averages the bit rate over.
    {"adts/cbr_stereo_44100_long.aac", true},
    {"adts/cbr_mono_32000_long.aac", true},
    {"adts/voaacenc_stereo_44100.aac", true},
    {"adts/voaacenc_mono_48000.aac", true},
    {"adts/id3_small.aac", true},
    // Only two frames past the tag within the first size at which libavformat's probe may
    // choose, where another demuxer might outscore the ADTS demuxer's weak score.
    {"adts/id3_4k.aac", false},
    {"adts/id3_cover.aac", true},
    // Two tags, too few frames past them for libavformat's probe to choose ADTS.
    {"adts/id3_two_tags.aac", false},
    // Sound from the first sample: the first frame codes a spectrum, which the reader reads
    // through to the elements after it, as libavformat's decoder does for the channels.
    {"adts/avenc_aac_stereo_48000.aac", true},
    {"adts/loud_start_stereo_44100.aac", true},
};

class BothReaders : public testing::TestWithParam<FixtureCase> {};

TEST_P(BothReaders, GiveTheSameLayout) {
  ExpectTheSameLayoutOfFixture(
      &mp::ReadAdtsLayout, [](mp::ContainerLayout layout) { return layout; }, GetParam().name,
      GetParam().ownReader);
}

INSTANTIATE_TEST_SUITE_P(AdtsFixtures, BothReaders, testing::ValuesIn(kFixtures),
                         NameOfFixtureCase);

// The table names every ADTS file under tests/data, so a new fixture cannot miss the
// comparison.
TEST(BothReaders, CoverEveryAdtsFixture) {
  for (const std::string& name : FixturesWithExtensions({"avformat", "adts"}, {".aac"})) {
    EXPECT_TRUE(
        std::ranges::any_of(kFixtures, [&](const FixtureCase& f) { return name == f.name; }))
        << name << " is not compared";
  }
}

std::vector<std::string> OtherFixtures() {
  std::vector<std::string> others = EveryFixture();
  std::erase_if(others, [](const std::string& name) {
    return std::ranges::any_of(kFixtures, [&](const FixtureCase& f) { return name == f.name; });
  });
  return others;
}

class OtherFixture : public testing::TestWithParam<std::string> {};

TEST_P(OtherFixture, IsLeftToTheReadersAfter) {
  MemorySource file(LoadFixture(GetParam()));
  mp::ContainerLayout layout{};
  layout.splitterName = u"untouched";
  EXPECT_EQ(mp::ReadAdtsLayout(file, layout), VFW_E_UNKNOWN_FILE_TYPE);
  EXPECT_TRUE(file.ReadsStayedInside());
  EXPECT_EQ(layout.splitterName, u"untouched");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, OtherFixture, testing::ValuesIn(OtherFixtures()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return TestNameOfFixture(info.param);
                         });

}  // namespace
}  // namespace tarvelo::test
