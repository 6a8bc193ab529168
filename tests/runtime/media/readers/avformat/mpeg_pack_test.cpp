// Tells the kind of an MPEG program stream, and the rate at which it is packed, by the first
// pack header in its bytes.
#include "runtime/media/readers/avformat/mpeg_pack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace tarvelo::test {
namespace {

using mediaplatform::avformat::IsMpeg2Pack;
using mediaplatform::avformat::PackBytesPerSecond;

struct PackCase {
  // Names the test through the generator below, so it must be unique within the suite and hold
  // just letters, digits and underscores.
  const char* testName;
  std::vector<BYTE> head;
  // False covers both an MPEG-1 pack and bytes that show no kind at all.
  bool mpeg2;
};

void PrintTo(const PackCase& c, std::ostream* out) { *out << c.testName; }

class AvformatMpegPack : public testing::TestWithParam<PackCase> {};

TEST_P(AvformatMpegPack, IsTakenFromTheFirstPackHeader) {
  EXPECT_EQ(IsMpeg2Pack(GetParam().head), GetParam().mpeg2);
}

// The byte after 00 00 01 BA decides: 0x21 starts with the bits 0010 of MPEG-1, 0x44 with the 01
// of MPEG-2. In the padded case the start code begins at offset 2, so a search that restarts after
// a failed match must not skip zeros that belong to it.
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

struct MuxRateCase {
  const char* testName;
  std::vector<BYTE> head;
  // Empty where no rate can be had: no pack header, a header cut before the rate's last byte, or a
  // stated rate of zero.
  std::optional<std::int64_t> bytesPerSecond;
};

void PrintTo(const MuxRateCase& c, std::ostream* out) { *out << c.testName; }

class AvformatPackMuxRate : public testing::TestWithParam<MuxRateCase> {};

// The rate is a 22-bit number beside marker bits, and its place depends on the kind of pack.
// MPEG-1 has it after five clock bytes: A1 9B 1D without its first and last bits is 1,101,198.
// MPEG-2 has it after six: 01 43 36 without its last two bits is 20,685, so 1,034,250 bytes per
// second.
TEST_P(AvformatPackMuxRate, CountsUnitsOfFiftyBytesPerSecond) {
  EXPECT_EQ(PackBytesPerSecond(GetParam().head), GetParam().bytesPerSecond);
}

// The first pack headers of the MPEG-1 and MPEG-2 fixtures (the MPEG-1 writer, not knowing its
// streams' rates, states 1,101,198 units) and cut or emptied ones.
INSTANTIATE_TEST_SUITE_P(
    Heads, AvformatPackMuxRate,
    testing::Values(
        MuxRateCase{"Mpeg1",
                    {0x00, 0x00, 0x01, 0xBA, 0x21, 0x00, 0x01, 0x00, 0x01, 0xA1, 0x9B, 0x1D},
                    std::int64_t{1'101'198} * 50},
        MuxRateCase{"Mpeg2",
                    {0x00, 0x00, 0x01, 0xBA, 0x44, 0x00, 0x04, 0x00, 0x04, 0x01, 0x01, 0x43, 0x36},
                    std::int64_t{20'685} * 50},
        MuxRateCase{"Mpeg2CutInItsRate",
                    {0x00, 0x00, 0x01, 0xBA, 0x44, 0x00, 0x04, 0x00, 0x04, 0x01, 0x01, 0x43},
                    std::nullopt},
        MuxRateCase{"RateOfZero",
                    {0x00, 0x00, 0x01, 0xBA, 0x21, 0x00, 0x01, 0x00, 0x01, 0x80, 0x00, 0x01},
                    std::nullopt},
        MuxRateCase{
            "NoPack", {0x00, 0x00, 0x01, 0xB3, 0x21, 0x00, 0x01, 0x00, 0x01}, std::nullopt}),
    [](const testing::TestParamInfo<MuxRateCase>& info) { return info.param.testName; });

}  // namespace
}  // namespace tarvelo::test
