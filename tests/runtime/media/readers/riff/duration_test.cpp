// Checks the duration the readers take from AVI and WAV headers built in memory.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "runtime/media/readers/riff/riff_layout.h"
#include "tests/runtime/media/readers/riff/memory_source.h"
#include "tests/runtime/media/readers/riff/riff_builder.h"

namespace rifftest {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::ReadRiffLayout;

struct DurationCase {
  const char* name;
  Bytes (*make)();
  std::optional<REFERENCE_TIME> duration;
};

// Names the row in test listings.
void PrintTo(const DurationCase& row, std::ostream* out) { *out << row.name; }

class HeaderDuration : public testing::TestWithParam<DurationCase> {};

TEST_P(HeaderDuration, ComesFromTheHeaders) {
  MemorySource file(GetParam().make());
  ContainerLayout layout;
  ASSERT_EQ(ReadRiffLayout(file, layout), S_OK);
  EXPECT_EQ(layout.duration, GetParam().duration);
}

Bytes VideoOf(const StreamHeaderFields& header) { return StreamList(header, BitmapInfo({})); }

// An AVI whose avih gives 100 ms frames and the frame count.
Bytes AviWithMainHeader(std::uint32_t totalFrames, const Bytes& streamList) {
  return Riff("AVI ",
              {List("hdrl", {Chunk("avih", MainHeader(100000, totalFrames)), streamList})});
}

// A WAV with a fact chunk between the format and the data.
Bytes WaveWithFact(const WaveFields& format, std::uint32_t samples, std::size_t dataSize) {
  return Riff("WAVE", {Chunk("fmt ", WaveFormatEx(format)), Chunk("fact", Le32(samples)),
                       Chunk("data", Filler(dataSize))});
}

INSTANTIATE_TEST_SUITE_P(
    Avi, HeaderDuration,
    testing::Values(
        DurationCase{"LongestStreamWins",
                     +[] {
                       return Avi({VideoOf({.rate = 10, .length = 2}),
                                   StreamList({.type = "auds", .rate = 8000, .length = 16000},
                                              WaveFormat({}))});
                     },
                     20'000'000},
        DurationCase{"ExactForLongStreams",
                     +[] {
                       return Avi({VideoOf({.scale = 1001, .rate = 30001, .length = 0xFFFFFFFF})});
                     },
                     1'433'039'652'776'574},
        DurationCase{"MainHeaderWhenTheStreamHasNoLength",
                     +[] { return AviWithMainHeader(3, VideoOf({.length = 0})); }, 3'000'000},
        DurationCase{"MainHeaderWhenTheStreamHasNoRate",
                     +[] { return AviWithMainHeader(3, VideoOf({.rate = 0})); }, 3'000'000},
        DurationCase{"MainHeaderWhenTheStreamOverflows",
                     +[] {
                       return AviWithMainHeader(
                           3, VideoOf({.scale = 0xFFFFFFFF, .rate = 1, .length = 0xFFFFFFFF}));
                     },
                     3'000'000},
        DurationCase{"NoneWhenNoHeaderSays",
                     +[] { return AviWithMainHeader(0, VideoOf({.length = 0})); }, std::nullopt}),
    [](const testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Wave, HeaderDuration,
    testing::Values(
        DurationCase{"PcmFromTheDataSize", +[] { return Wave(WaveFormat({}), 3200); }, 1'000'000},
        DurationCase{"PcmIgnoresFact", +[] { return WaveWithFact({}, 1, 3200); }, 1'000'000},
        DurationCase{"CompressedFromFact",
                     +[] { return WaveWithFact({.tag = 2, .avgBytesPerSec = 4000}, 4000, 400); },
                     5'000'000},
        DurationCase{"CompressedWithoutFactFromTheDataSize",
                     +[] { return Wave(WaveFormatEx({.tag = 2, .avgBytesPerSec = 4000}), 400); },
                     1'000'000},
        DurationCase{"NoneWithoutAByteRate",
                     +[] { return Wave(WaveFormat({.avgBytesPerSec = 0}), 3200); }, std::nullopt},
        DurationCase{"EmptyData", +[] { return Wave(WaveFormat({}), 0); }, 0},
        DurationCase{"DataPastTheEndCountsTheBytesThere",
                     +[] {
                       Bytes file = Wave(WaveFormat({}), 3200);
                       PatchLe32(file, OffsetOf(file, "data") + 4, 6400000);
                       return file;
                     },
                     1'000'000},
        DurationCase{"DataBeforeTheFormat",
                     +[] {
                       return Riff("WAVE",
                                   {Chunk("data", Filler(3200)), Chunk("fmt ", WaveFormat({}))});
                     },
                     1'000'000}),
    [](const testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rifftest
