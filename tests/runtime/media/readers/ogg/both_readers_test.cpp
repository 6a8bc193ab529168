// Every Ogg fixture described by the platform's Ogg reader and by the libavformat reader: where
// the Ogg reader takes a file, both must give the same layout, byte for byte, and the same
// duration; every other file of tests/data the Ogg reader leaves to the readers after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/ogg/ogg_layout.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/guid_printer.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

const FixtureCase kFixtures[] = {
    {"avformat/theora_vorbis.ogg", true},
    // Two Vorbis streams one after the other: libavformat times the file by the second's last
    // granule position, counted at the first's rate.
    {"ogg/chained_vorbis.ogg", true},
    // Vorbis, then Opus: libavformat stops reading the end at the Opus stream's first page.
    {"ogg/chained_vorbis_opus.ogg", true},
    // Cut inside a page: timed, as libavformat times it, by the last whole page's granule
    // position, which the bytes present hold.
    {"ogg/cut_opus.opus", true},
    {"ogg/ffmpeg_opus_5_1.opus", true},
    {"ogg/ffmpeg_theora_vorbis.ogv", true},
    {"ogg/ffmpeg_vorbis.ogg", true},
    // A Skeleton stream, offered as a data stream, whose fisbones state each stream's start.
    {"ogg/gst_skeleton.ogv", true},
    {"ogg/gst_vorbis.ogg", true},
    {"ogg/oggenc_mono.ogg", true},
    {"ogg/oggenc_stereo.ogg", true},
    // Channel mapping family 1.
    {"ogg/opusenc_5_1.opus", true},
    {"ogg/opusenc_mono.opus", true},
    {"ogg/opusenc_stereo.opus", true},
    {"ogg/sox_vorbis.ogg", true},
    {"ogg/speexenc_nb.spx", true},
    {"ogg/speexenc_wb.spx", true},
};

class BothReaders : public testing::TestWithParam<FixtureCase> {};

TEST_P(BothReaders, GiveTheSameLayout) {
  ExpectTheSameLayoutOfFixture(
      &mp::ReadOggLayout, [](mp::ContainerLayout layout) { return layout; }, GetParam().name,
      GetParam().ownReader);
}

INSTANTIATE_TEST_SUITE_P(OggFixtures, BothReaders, testing::ValuesIn(kFixtures), NameOfFixtureCase);

// FLAC in Ogg, which libavformat refuses: its reader leaves the channels and the rate to a
// parser, which never sees them. The Ogg reader takes them from STREAMINFO.
struct FlacCase {
  const char* name;
  WORD channels;
  DWORD rate;
  REFERENCE_TIME duration;
};

const FlacCase kFlacInOgg[] = {
    {"ogg/flac_tool.oga", 1, 22050, 3'000'000},
    {"ogg/ffmpeg_flac.oga", 2, 48000, 3'000'000},
};

class FlacInOgg : public testing::TestWithParam<FlacCase> {};

TEST_P(FlacInOgg, TakesStreamInfoWhereLibavformatRefusesTheFile) {
  const FlacCase& flac = GetParam();
  mp::ContainerLayout reference{};
  EXPECT_EQ(ReadLayoutCleanly(std::string(TARVELO_TEST_DATA_DIR) + "/" + flac.name, reference),
            VFW_E_INVALID_FILE_FORMAT);

  MemorySource file(LoadFixture(flac.name));
  mp::ContainerLayout layout{};
  ASSERT_EQ(mp::ReadOggLayout(file, layout), S_OK);
  EXPECT_TRUE(file.ReadsStayedInside());
  EXPECT_EQ(layout.splitterName, u"Ogg Splitter");
  EXPECT_EQ(layout.duration, flac.duration);
  ASSERT_EQ(layout.streams.size(), 1U);
  const mp::StreamLayout& stream = layout.streams[0];
  EXPECT_EQ(stream.majortype, MEDIATYPE_Audio);
  ASSERT_EQ(stream.formattype, FORMAT_WaveFormatEx);
  ASSERT_EQ(stream.format.size(), sizeof(WAVEFORMATEX) + 34);
  WAVEFORMATEX wave;
  std::memcpy(&wave, stream.format.data(), sizeof(wave));
  EXPECT_EQ(wave.wFormatTag, mp::kWaveFormatFlac);
  EXPECT_EQ(wave.nChannels, flac.channels);
  EXPECT_EQ(wave.nSamplesPerSec, flac.rate);
  EXPECT_EQ(wave.cbSize, 34);
}

INSTANTIATE_TEST_SUITE_P(OggFixtures, FlacInOgg, testing::ValuesIn(kFlacInOgg),
                         [](const testing::TestParamInfo<FlacCase>& info) {
                           return TestNameOfFixture(info.param.name);
                         });

bool IsCompared(const std::string& name) {
  return std::ranges::any_of(kFixtures, [&](const FixtureCase& f) { return name == f.name; }) ||
         std::ranges::any_of(kFlacInOgg, [&](const FlacCase& f) { return name == f.name; });
}

// Every file under tests/data, in every folder.
std::vector<std::string> EveryDataFile() {
  std::vector<std::string> names;
  const std::filesystem::path root(TARVELO_TEST_DATA_DIR);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file())
      names.push_back(std::filesystem::relative(entry.path(), root).generic_string());
  }
  std::ranges::sort(names);
  return names;
}

// The tables name every Ogg file under tests/data, so a new fixture cannot miss the comparison.
TEST(BothReaders, CoverEveryOggFixture) {
  for (const std::string& name :
       FixturesWithExtensions({"avformat", "ogg"}, {".ogg", ".oga", ".ogv", ".opus", ".spx"}))
    EXPECT_TRUE(IsCompared(name)) << name << " is not compared";
}

// Files of every other kind go on to the readers after the Ogg reader, untouched.
TEST(EveryOtherFile, IsLeftToTheOtherReaders) {
  for (const std::string& name : EveryDataFile()) {
    if (IsCompared(name)) continue;
    MemorySource file(LoadFixture(name));
    mp::ContainerLayout layout{};
    layout.splitterName = u"untouched";
    EXPECT_EQ(mp::ReadOggLayout(file, layout), VFW_E_UNKNOWN_FILE_TYPE) << name;
    EXPECT_TRUE(file.ReadsStayedInside()) << name;
    EXPECT_EQ(layout.splitterName, u"untouched") << name;
  }
}

}  // namespace
}  // namespace tarvelo::test
