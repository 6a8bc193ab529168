// Tells the kind of an MPEG program stream by the first pack header in its bytes.
#include "runtime/media/readers/avformat/mpeg_pack.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tarvelo::test {
namespace {

using mediaplatform::avformat::IsMpeg2Pack;

struct PackCase {
  const char* testName;
  std::vector<BYTE> head;
  bool mpeg2;
};

void PrintTo(const PackCase& c, std::ostream* out) { *out << c.testName; }

class AvformatMpegPack : public testing::TestWithParam<PackCase> {};

TEST_P(AvformatMpegPack, IsTakenFromTheFirstPackHeader) {
  EXPECT_EQ(IsMpeg2Pack(GetParam().head), GetParam().mpeg2);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, AvformatMpegPack,
    testing::Values(PackCase{"Mpeg1Pack", {0x00, 0x00, 0x01, 0xBA, 0x21, 0x00, 0x01}, false},
                    PackCase{"Mpeg2Pack", {0x00, 0x00, 0x01, 0xBA, 0x44, 0x00, 0x04}, true},
                    PackCase{
                        "Mpeg2PackAfterPadding", {0x00, 0x00, 0x00, 0x00, 0x01, 0xBA, 0x44}, true},
                    PackCase{"FirstPackDecides",
                             {0x00, 0x00, 0x01, 0xBA, 0x21, 0x00, 0x00, 0x01, 0xBA, 0x44},
                             false},
                    PackCase{"StartCodeAtTheEnd", {0x00, 0x00, 0x01, 0xBA}, false},
                    PackCase{"NoPack", {0x00, 0x00, 0x01, 0xB3, 0x44}, false}),
    [](const testing::TestParamInfo<PackCase>& info) { return info.param.testName; });

}  // namespace
}  // namespace tarvelo::test
