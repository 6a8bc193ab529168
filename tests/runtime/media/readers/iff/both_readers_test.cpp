// Every AIFF, AIFF-C and CAF fixture described by the platform's AIFF and CAF readers and by
// the libavformat reader: where the platform's reader takes a file, both must give the same
// layout, byte for byte, and the same duration.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/media/readers/iff/aiff_layout.h"
#include "runtime/media/readers/iff/caf_layout.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

struct Fixture {
  const char* name;  // under tests/data
  bool ownReader;  // whether the platform's reader takes it, rather than leaving it to libavformat
};

const Fixture kFixtures[] = {
    {"avformat/alaw.aifc", true},
    {"avformat/float.aifc", true},
    {"avformat/gsm.aifc", true},
    {"avformat/pcm_none.aifc", true},
    {"avformat/pcm_s16be.aiff", true},
    {"avformat/pcm_twos.aifc", true},
    {"avformat/pcm_s16be.caf", true},
    {"iff/s8_11025.aiff", true},
    {"iff/s16_22050_stereo.aiff", true},
    {"iff/s24_44100.aiff", true},
    {"iff/s32_48000.aiff", true},
    {"iff/s16_96000_6ch.aiff", true},
    {"iff/odd_chunks.aiff", true},
    {"iff/sowt.aifc", true},
    {"iff/fl64.aifc", true},
    {"iff/ulaw.aifc", true},
    {"iff/fl32_stereo.aifc", true},
    {"iff/sox_s16.aiff", true},
    {"iff/sox_float.aifc", true},
    {"iff/sndfile_s24.aiff", true},
    {"iff/sndfile_ulaw.aifc", true},
    {"iff/sndfile_ima4.aifc", true},
    {"iff/s16le.caf", true},
    {"iff/s24be_stereo.caf", true},
    {"iff/f32le.caf", true},
    {"iff/f64be.caf", true},
    {"iff/alaw.caf", true},
    {"iff/ulaw_stereo.caf", true},
    {"iff/sndfile_s16.caf", true},
    // Packets of variable size, timed by the packet table.
    {"iff/alac.caf", true},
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
  HRESULT ownStatus = mp::ReadAiffLayout(file, own);
  if (ownStatus == VFW_E_UNKNOWN_FILE_TYPE) ownStatus = mp::ReadCafLayout(file, own);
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

INSTANTIATE_TEST_SUITE_P(IffFixtures, BothReaders, testing::ValuesIn(kFixtures), NameOf);

// The table names every AIFF and CAF file under tests/data, so a new fixture cannot miss the
// comparison.
TEST(BothReaders, CoverEveryAiffAndCafFixture) {
  const std::vector<std::string> extensions = {".aif", ".aiff", ".aifc", ".caf"};
  for (const char* folder : {"avformat", "iff"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TARVELO_TEST_DATA_DIR) + "/" + folder)) {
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
