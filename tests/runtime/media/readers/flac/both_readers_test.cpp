// Every fixture of the tree described by the platform's FLAC reader and by the libavformat
// reader: the reader takes every native FLAC fixture, and both must give the same layout, byte
// for byte, and the same duration, but for the documented differences (a file without frames,
// a file cut short); every other fixture it leaves to the readers after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/media/readers/common/flac_stream_info.h"
#include "runtime/media/readers/flac/flac_layout.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/format_block_view.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

// Under tests/data: the native FLAC fixtures, which the reader takes.
const char* const kFlacFixtures[] = {
    "avformat/tone.flac",
    "flac/s16_8000_mono.flac",
    "flac/s16_44100_stereo.flac",
    // Its comment states the channel mask, which libavformat reads; the frames' channels stand.
    "flac/s16_48000_6ch.flac",
    "flac/s24_96000_mono.flac",
    "flac/flac_seektable.flac",
    "flac/flac_6ch.flac",
    "flac/picture.flac",
    "flac/sox_s8_11025.flac",
    "flac/sox_s24_22050_stereo.flac",
    "flac/gst.flac",
    "flac/id3v2.flac",
};

// The native FLAC fixtures that the reader leaves to libavformat: STREAMINFO counts no samples,
// and libavformat times the file by its packets.
const char* const kFlacFixturesLeftToLibavformat[] = {"flac/piped.flac"};

// A file that the reader describes from what it states where libavformat misses it.
struct DocumentedDifference {
  const char* name;
  REFERENCE_TIME duration;  // STREAMINFO's samples over its rate
  HRESULT libavformatStatus;
};

// libavformat leaves the channels and the rate to its parser of the frames: without frames it
// has none, and the libavformat reader refuses the file. The reader takes STREAMINFO's.
const DocumentedDifference kDocumentedDifferences[] = {
    {"flac/no_frames.flac", 500'000, VFW_E_INVALID_FILE_FORMAT},
};

// The reference encoder's quarter second of frames of 576 samples at 8 kHz, cut to two thirds
// of its bytes (tests/data/make_flac_fixtures.sh): libavformat gives STREAMINFO's count of
// 2,000 samples, the reader the two frames that the file holds whole.
struct CutFixture {
  const char* name;
  REFERENCE_TIME duration;
  REFERENCE_TIME libavformatDuration;
};
void PrintTo(const CutFixture& row, std::ostream* out) { *out << row.name; }
const CutFixture kCutFixtures[] = {
    {"flac/cut_in_frame.flac", 1'440'000, 2'500'000},
};

mp::ContainerLayout AsItIs(mp::ContainerLayout layout) { return layout; }

std::string NameOf(const testing::TestParamInfo<std::string>& info) {
  return TestNameOfFixture(info.param);
}

bool IsDocumentedDifference(const std::string& name) {
  return std::ranges::any_of(kDocumentedDifferences,
                             [&](const DocumentedDifference& d) { return name == d.name; }) ||
         std::ranges::any_of(kCutFixtures, [&](const CutFixture& c) { return name == c.name; });
}

// Every fixture of the tree but the documented differences, which are checked below.
std::vector<std::string> ComparedFixtures() {
  std::vector<std::string> names = tarvelo::test::EveryFixture();
  std::erase_if(names, IsDocumentedDifference);
  return names;
}

class EveryFixture : public testing::TestWithParam<std::string> {};

TEST_P(EveryFixture, IsDescribedAsLibavformatDescribesItOrLeftToTheReadersAfter) {
  const std::string& name = GetParam();
  const bool flac = std::ranges::any_of(kFlacFixtures, [&](const char* f) { return name == f; });
  ExpectTheSameLayoutOfFixture(&mp::ReadFlacLayout, AsItIs, name, flac);
}

INSTANTIATE_TEST_SUITE_P(Tree, EveryFixture, testing::ValuesIn(ComparedFixtures()), NameOf);

// The table names every FLAC file under tests/data, so a new one cannot miss the comparison.
TEST(BothReaders, CoverEveryFlacFixture) {
  for (const std::string& name : tarvelo::test::EveryFixture()) {
    if (name.ends_with(".flac")) {
      const auto named = [&](const char* f) { return name == f; };
      EXPECT_TRUE(std::ranges::any_of(kFlacFixtures, named) ||
                  std::ranges::any_of(kFlacFixturesLeftToLibavformat, named) ||
                  IsDocumentedDifference(name))
          << name << " is not compared";
    }
  }
}

class DocumentedDifferences : public testing::TestWithParam<DocumentedDifference> {};

TEST_P(DocumentedDifferences, TakeWhatStreamInfoStates) {
  const std::vector<BYTE> bytes = LoadFixture(GetParam().name);
  MemorySource file(bytes);
  mp::ContainerLayout own{};
  ASSERT_EQ(mp::ReadFlacLayout(file, own), S_OK);
  EXPECT_TRUE(file.ReadsStayedInside());
  // STREAMINFO follows "fLaC" and its block header.
  const std::span<const BYTE> body = std::span(bytes).subspan(8, mp::kFlacStreamInfoSize);
  const std::optional<mp::FlacStreamInfo> info = mp::ReadFlacStreamInfo(body);
  ASSERT_TRUE(info);
  ASSERT_EQ(own.streams.size(), 1u);
  const auto wave = FormatAs<WAVEFORMATEX>(own.streams[0]);
  EXPECT_EQ(wave.nChannels, info->channels);
  EXPECT_EQ(wave.nSamplesPerSec, info->sample_rate);
  EXPECT_EQ(own.duration, GetParam().duration);

  mp::ContainerLayout reference{};
  EXPECT_EQ(
      ReadLayoutCleanly(std::string(TARVELO_TEST_DATA_DIR) + "/" + GetParam().name, reference),
      GetParam().libavformatStatus);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DocumentedDifferences, testing::ValuesIn(kDocumentedDifferences),
                         [](const testing::TestParamInfo<DocumentedDifference>& info) {
                           return TestNameOfFixture(info.param.name);
                         });

class CutFixtures : public PlatformTest, public testing::WithParamInterface<CutFixture> {};

TEST_P(CutFixtures, LastAsLongAsTheSamplesTheyHold) {
  ExpectTheSameLayoutButTheDuration(&mp::ReadFlacLayout, LoadFixture(GetParam().name),
                                    GetParam().duration, GetParam().libavformatDuration);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CutFixtures, testing::ValuesIn(kCutFixtures),
                         [](const testing::TestParamInfo<CutFixture>& info) {
                           return TestNameOfFixture(info.param.name);
                         });

}  // namespace
}  // namespace tarvelo::test
