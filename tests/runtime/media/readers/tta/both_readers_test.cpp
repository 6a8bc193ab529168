// Every fixture of the tree described by the platform's TTA reader and by the libavformat
// reader: the reader takes every TTA fixture, and both must give the same layout, byte for
// byte, and the same duration; every other fixture it leaves to libavformat.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/media/readers/tta/tta_layout.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

// Under tests/data: the TTA fixtures, which the reader takes.
const char* const kTtaFixtures[] = {
    "tta/u8_8000_mono.tta",     "tta/s16_8000_mono.tta", "tta/s16_44100_stereo.tta",
    "tta/s24_48000_stereo.tta", "tta/ape_title.tta",     "tta/id3v2.tta",
};

mp::ContainerLayout AsItIs(mp::ContainerLayout layout) { return layout; }

bool IsTtaFixture(const std::string& name) {
  return std::ranges::any_of(kTtaFixtures, [&](const char* f) { return name == f; });
}

class EveryFixture : public PlatformTest, public testing::WithParamInterface<std::string> {};

TEST_P(EveryFixture, IsDescribedAsLibavformatDescribesItOrLeftToIt) {
  ExpectTheSameLayoutOfFixture(&mp::ReadTtaLayout, AsItIs, GetParam(), IsTtaFixture(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Tree, EveryFixture, testing::ValuesIn(tarvelo::test::EveryFixture()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return TestNameOfFixture(info.param);
                         });

// The table names every TTA file under tests/data, so a new one cannot miss the comparison.
TEST(BothReaders, CoverEveryTtaFixture) {
  for (const std::string& name : tarvelo::test::EveryFixture()) {
    if (name.ends_with(".tta")) {
      EXPECT_TRUE(IsTtaFixture(name)) << name << " is not compared";
    }
  }
}

}  // namespace
}  // namespace tarvelo::test
