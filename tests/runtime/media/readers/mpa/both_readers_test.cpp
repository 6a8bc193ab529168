// Every fixture of the tree described by the platform's MPEG audio reader and by the libavformat
// reader: where the platform's reader takes a file, both must give the same layout, byte for
// byte, and the same duration, but for the documented differences; every other file, of
// whatever kind, it leaves to libavformat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/mpa/mpeg_audio_layout.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

// Under tests/data: the files of MPEG audio, and whether the reader takes them.
const FixtureCase kFixtures[] = {
    {"avformat/tone.mp3", true},
    {"avformat/tone.mp2", true},
    {"mpa/lame_cbr.mp3", true},
    {"mpa/lame_cbr_no_info.mp3", true},
    {"mpa/lame_vbr_xing.mp3", true},
    {"mpa/lame_vbr_no_xing.mp3", true},
    {"mpa/lame_abr.mp3", true},
    {"mpa/lame_mono.mp3", true},
    {"mpa/lame_stereo_48k.mp3", true},
    {"mpa/lame_joint_32k.mp3", true},
    {"mpa/lame_mpeg2_22050.mp3", true},
    {"mpa/lame_mpeg2_24000.mp3", true},
    {"mpa/lame_mpeg2_16000_vbr.mp3", true},
    {"mpa/lame_mpeg25_11025.mp3", true},
    {"mpa/lame_mpeg25_8000.mp3", true},
    {"mpa/lame_mpeg25_12000.mp3", true},
    {"mpa/id3v23_small.mp3", true},
    {"mpa/id3v1_end.mp3", true},
    {"mpa/id3v23_and_id3v1.mp3", true},
    {"mpa/id3v24_footer.mp3", true},
    {"mpa/id3v24_padded.mp3", true},
    {"mpa/id3v2_two_tags.mp3", true},
    {"mpa/ape_end.mp3", true},
    {"mpa/ape_and_id3v1_end.mp3", true},
    {"mpa/ffmpeg_layer2.mp2", true},
    {"mpa/ffmpeg_layer2_mpeg2.mp2", true},
    {"mpa/ffmpeg_cover_id3v24.mp3", true},
    {"mpa/ffmpeg_no_xing_id3v23.mp3", true},
    {"mpa/sox.mp3", true},
    {"mpa/sox_layer2.mp2", true},
    {"mpa/gst_xing_id3.mp3", true},
    {"mpa/gst_layer2.mp2", true},
    {"mpa/layer1.mp1", true},
    {"mpa/layer1_id3v1.mp1", true},
    // Free format, two rates joined, a frame cut short.
    {"mpa/free_format.mp3", false},
    {"mpa/joined_rates.mp3", false},
    {"mpa/cut_frame.mp3", false},
};

// lame's files cut to their first half, which libavformat times by their headers' count of 21
// frames: the reader by the whole frames that they hold, of the Info header's constant bit rate
// and of the Xing header's variable one.
struct DocumentedDifference {
  const char* name;
  std::uint32_t framesHeld;
};
void PrintTo(const DocumentedDifference& row, std::ostream* out) { *out << row.name; }
const DocumentedDifference kDocumentedDifferences[] = {
    {"mpa/cut_info.mp3", 10},
    {"mpa/cut_xing.mp3", 6},
};

mediaplatform::ContainerLayout AsItIs(mediaplatform::ContainerLayout layout) { return layout; }

class BothReaders : public testing::TestWithParam<FixtureCase> {};

TEST_P(BothReaders, GiveTheSameLayout) {
  ExpectTheSameLayoutOfFixture(mediaplatform::ReadMpegAudioLayout, AsItIs, GetParam().name,
                               GetParam().ownReader);
}

INSTANTIATE_TEST_SUITE_P(MpegAudioFixtures, BothReaders, testing::ValuesIn(kFixtures),
                         NameOfFixtureCase);

// Frames of 1,152 samples at 44.1 kHz, in whole microseconds.
REFERENCE_TIME TimeOfFrames(std::uint32_t frames) {
  return *mediaplatform::ReferenceTimeInWholeMicroseconds(std::uint64_t{frames} * 1152, 44100);
}

class DocumentedDifferences : public PlatformTest,
                              public testing::WithParamInterface<DocumentedDifference> {};

TEST_P(DocumentedDifferences, LastAsLongAsTheFramesTheyHold) {
  ExpectTheSameLayoutButTheDuration(mediaplatform::ReadMpegAudioLayout,
                                    LoadFixture(GetParam().name),
                                    TimeOfFrames(GetParam().framesHeld), TimeOfFrames(21));
}

INSTANTIATE_TEST_SUITE_P(CutFixtures, DocumentedDifferences,
                         testing::ValuesIn(kDocumentedDifferences),
                         [](const testing::TestParamInfo<DocumentedDifference>& info) {
                           return TestNameOfFixture(info.param.name);
                         });

// Every other file under tests/data: the media of every kind that the tree holds.
std::vector<std::string> OtherFixtures() {
  const std::filesystem::path root = TARVELO_TEST_DATA_DIR;
  const std::vector<std::string> notMedia = {".sh", ".py", ".md", ".txt", ".json"};
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() ||
        std::ranges::find(notMedia, entry.path().extension().string()) != notMedia.end())
      continue;
    const std::string name = entry.path().lexically_relative(root).generic_string();
    if (std::ranges::none_of(kFixtures, [&](const FixtureCase& f) { return name == f.name; }) &&
        std::ranges::none_of(kDocumentedDifferences,
                             [&](const DocumentedDifference& d) { return name == d.name; }))
      names.push_back(name);
  }
  std::ranges::sort(names);
  return names;
}

class OtherKinds : public testing::TestWithParam<std::string> {};

TEST_P(OtherKinds, AreLeftToTheOtherReaders) {
  ExpectTheSameLayoutOfFixture(mediaplatform::ReadMpegAudioLayout, AsItIs, GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(EveryOtherFixture, OtherKinds, testing::ValuesIn(OtherFixtures()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return TestNameOfFixture(info.param);
                         });

// The table names every MPEG audio file under tests/data, so a new fixture cannot miss the
// comparison.
TEST(BothReaders, CoverEveryMpegAudioFixture) {
  for (const std::string& name : OtherFixtures()) {
    const std::string extension = std::filesystem::path(name).extension().string();
    EXPECT_TRUE(extension != ".mp1" && extension != ".mp2" && extension != ".mp3")
        << name << " is not compared";
  }
}

}  // namespace
}  // namespace tarvelo::test
