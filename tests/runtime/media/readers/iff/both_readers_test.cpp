// Every AIFF, AIFF-C and CAF fixture described by the platform's AIFF and CAF readers and by
// the libavformat reader: where the platform's reader takes a file, both must give the same
// layout, byte for byte, and the same duration.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/runtime/media/readers/iff/aiff_or_caf.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

// Under tests/data.
const char* const kFixtures[] = {
    "avformat/alaw.aifc",
    "avformat/float.aifc",
    "avformat/gsm.aifc",
    "avformat/pcm_none.aifc",
    "avformat/pcm_s16be.aiff",
    "avformat/pcm_twos.aifc",
    "avformat/pcm_s16be.caf",
    "iff/s8_11025.aiff",
    "iff/s16_22050_stereo.aiff",
    "iff/s24_44100.aiff",
    "iff/s32_48000.aiff",
    "iff/s16_96000_6ch.aiff",
    "iff/odd_chunks.aiff",
    "iff/sowt.aifc",
    "iff/fl64.aifc",
    "iff/ulaw.aifc",
    "iff/fl32_stereo.aifc",
    "iff/sox_s16.aiff",
    "iff/sox_float.aifc",
    "iff/sndfile_s24.aiff",
    "iff/sndfile_ulaw.aifc",
    "iff/sndfile_ima4.aifc",
    "iff/s16le.caf",
    "iff/s24be_stereo.caf",
    "iff/f32le.caf",
    "iff/f64be.caf",
    "iff/alaw.caf",
    "iff/ulaw_stereo.caf",
    "iff/sndfile_s16.caf",
    // ALAC, in packets of variable size that its packet table times.
    "iff/alac.caf",
    "iff/sndfile_alac.caf",
};

// Left to libavformat, which times IMA ADPCM in CAF by its packets.
const char* const kLeftToLibavformat[] = {"iff/ima4.caf"};

std::string NameOf(const testing::TestParamInfo<const char*>& info) {
  return TestNameOfFixture(info.param);
}

mediaplatform::ContainerLayout AsItIs(mediaplatform::ContainerLayout layout) { return layout; }

class BothReaders : public testing::TestWithParam<const char*> {};

TEST_P(BothReaders, GiveTheSameLayout) {
  ExpectTheSameLayoutOfFixture(ReadAiffOrCafLayout, AsItIs, GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(IffFixtures, BothReaders, testing::ValuesIn(kFixtures), NameOf);

class LeftToLibavformat : public testing::TestWithParam<const char*> {};

TEST_P(LeftToLibavformat, IsNotTaken) {
  ExpectTheSameLayoutOfFixture(ReadAiffOrCafLayout, AsItIs, GetParam(), false);
  mediaplatform::ContainerLayout reference{};
  EXPECT_EQ(ReadLayoutCleanly(std::string(TARVELO_TEST_DATA_DIR) + "/" + GetParam(), reference),
            S_OK);
}

INSTANTIATE_TEST_SUITE_P(IffFixtures, LeftToLibavformat, testing::ValuesIn(kLeftToLibavformat),
                         NameOf);

// The table names every AIFF and CAF file under tests/data, so a new fixture cannot miss the
// comparison.
TEST(BothReaders, CoverEveryAiffAndCafFixture) {
  for (const std::string& name :
       FixturesWithExtensions({"avformat", "iff"}, {".aif", ".aiff", ".aifc", ".caf"})) {
    const auto named = [&](const char* f) { return name == f; };
    EXPECT_TRUE(std::ranges::any_of(kFixtures, named) ||
                std::ranges::any_of(kLeftToLibavformat, named))
        << name << " is not compared";
  }
}

}  // namespace
}  // namespace tarvelo::test
