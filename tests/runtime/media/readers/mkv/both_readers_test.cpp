// Every Matroska and WebM fixture described by the platform's Matroska reader and by the
// libavformat reader: where the Matroska reader takes a file, both must give the same layout,
// byte for byte, and the same duration.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/media/readers/mkv/matroska_layout.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

using Fixture = FixtureCase;

const Fixture kFixtures[] = {
    {"avformat/h264_mp3.mkv", true},
    {"avformat/hevc_subtitles.mkv", true},
    // Cut inside its first Cluster, after the header elements.
    {"avformat/truncated_tail.mkv", true},
    {"avformat/vp9_opus.webm", true},
    // V_MS/VFW/FOURCC and A_MS/ACM, with their own bitmap and wave headers.
    {"avformat/wmv2_wmav2.mkv", true},
    {"mkv/av1_opus.webm", true},
    {"mkv/eac3_6ch.mka", true},
    // A live stream: no Duration, which libavformat measures from the packets.
    {"mkv/gst_live.mka", false},
    {"mkv/gst_vp8_pcm.mkv", true},
    {"mkv/h264_aac.mkv", true},
    {"mkv/h264_display_size.mkv", true},
    {"mkv/h264_subtitles_attachment.mkv", true},
    {"mkv/hevc_ac3.mkv", true},
    // mkvmerge from an AVI: V_MS/VFW/FOURCC.
    {"mkv/mkvmerge_vfw_mp3.mkv", true},
    // MPEG video, which libavformat describes from the stream's own header.
    {"mkv/mkvmerge_mpeg1.mkv", false},
    {"mkv/mpeg2_coded_mpeg1.mkv", false},
    {"mkv/ffmpeg_mpeg1.mkv", false},
    {"mkv/ffmpeg_mpeg2_coded_mpeg1.mkv", false},
    {"mkv/mpeg4_mp3.mkv", true},
    // Written to a pipe: no Duration either.
    {"mkv/no_duration.webm", false},
    {"mkv/pcm_f32le.mka", true},
    {"mkv/pcm_s16le.mka", true},
    {"mkv/pcm_s24be.mka", true},
    {"mkv/theora_flac.mkv", true},
    {"mkv/vp8_vorbis.webm", true},
    // A cover picture, which libavformat offers as no stream of the splitter.
    {"mkv/vorbis_cover.mka", true},
};

class BothReaders : public testing::TestWithParam<Fixture> {};

TEST_P(BothReaders, GiveTheSameLayout) {
  ExpectTheSameLayoutOfFixture(
      &mp::ReadMatroskaLayout, [](mp::ContainerLayout layout) { return layout; }, GetParam().name,
      GetParam().ownReader);
}

INSTANTIATE_TEST_SUITE_P(MatroskaFixtures, BothReaders, testing::ValuesIn(kFixtures),
                         NameOfFixtureCase);

// The table names every Matroska and WebM file under tests/data, so a new fixture cannot miss
// the comparison.
TEST(BothReaders, CoverEveryMatroskaFixture) {
  for (const std::string& name :
       FixturesWithExtensions({"avformat", "mkv"}, {".mkv", ".mka", ".mk3d", ".webm"})) {
    EXPECT_TRUE(std::ranges::any_of(kFixtures, [&](const Fixture& f) { return name == f.name; }))
        << name << " is not compared";
  }
}

}  // namespace
}  // namespace tarvelo::test
