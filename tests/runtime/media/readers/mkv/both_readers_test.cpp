// Every Matroska and WebM fixture described by the platform's Matroska reader and by the
// libavformat reader: where the Matroska reader takes a file, both must give the same layout,
// byte for byte, and the same duration.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/media/readers/mkv/matroska_layout.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

struct Fixture {
  const char* name;  // under tests/data
  bool ownReader;    // whether the Matroska reader takes it, rather than leaving it to libavformat
};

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
    {"mkv/mpeg4_mp3.mkv", true},
    // Written to a pipe: no Duration either.
    {"mkv/no_duration.webm", false},
    {"mkv/pcm_f32le.mka", true},
    {"mkv/pcm_s16le.mka", true},
    {"mkv/pcm_s24be.mka", true},
    {"mkv/theora_flac.mkv", true},
    {"mkv/vp8_vorbis.webm", true},
};

std::string NameOf(const testing::TestParamInfo<Fixture>& info) {
  std::string name = info.param.name;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

class BothReaders : public testing::TestWithParam<Fixture> {};

TEST_P(BothReaders, GiveTheSameLayout) {
  const Fixture& fixture = GetParam();
  MemorySource file(LoadFixture(fixture.name));
  mp::ContainerLayout own{};
  const HRESULT ownStatus = mp::ReadMatroskaLayout(file, own);
  EXPECT_TRUE(file.ReadsStayedInside());
  mp::ContainerLayout reference{};
  const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + fixture.name;
  const HRESULT referenceStatus = ReadLayoutCleanly(path, reference);

  if (!fixture.ownReader) {
    EXPECT_EQ(ownStatus, VFW_E_UNKNOWN_FILE_TYPE);
    return;
  }
  ASSERT_EQ(ownStatus, S_OK);
  ASSERT_EQ(referenceStatus, S_OK);
  EXPECT_EQ(LayoutDifference(own, reference), "");
}

INSTANTIATE_TEST_SUITE_P(MatroskaFixtures, BothReaders, testing::ValuesIn(kFixtures), NameOf);

// The table names every Matroska and WebM file under tests/data, so a new fixture cannot miss
// the comparison.
TEST(BothReaders, CoverEveryMatroskaFixture) {
  const std::vector<std::string> extensions = {".mkv", ".mka", ".mk3d", ".webm"};
  for (const char* folder : {"avformat", "mkv"}) {
    const std::filesystem::path directory = std::string(TARVELO_TEST_DATA_DIR) + "/" + folder;
    if (!std::filesystem::exists(directory)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      if (std::ranges::find(extensions, entry.path().extension().string()) == extensions.end())
        continue;
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      EXPECT_TRUE(std::ranges::any_of(kFixtures, [&](const Fixture& f) { return name == f.name; }))
          << name << " is not compared";
    }
  }
}

}  // namespace
}  // namespace tarvelo::test
