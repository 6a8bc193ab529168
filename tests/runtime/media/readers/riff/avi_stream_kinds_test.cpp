// Checks the media types offered for AVI streams of every kind, built in memory.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "runtime/media/readers/riff/riff_layout.h"
#include "tests/support/readers/format_block_view.h"
#include "tests/support/readers/guid_printer.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/riff_builder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::ReadRiffLayout;

// These are biCompression values as the Windows bitmap header numbers them. The other values in
// the table below are four-character codes held in the same field.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiBitfields = 3;

// A failed read is recorded with EXPECT, because ASSERT can only return from a void function. The
// layout comes back even then, so callers assert the stream count before they index into it.
ContainerLayout ReadOrFail(const Bytes& bytes) {
  MemorySource file(bytes);
  ContainerLayout layout;
  EXPECT_EQ(ReadRiffLayout(file, layout), S_OK);
  return layout;
}

// The masks follow the bitmap header inside strf and stay empty where a row needs none. GUID_NULL
// as subtype means the stream is still offered, but without a known subtype.
struct SubtypeCase {
  const char* name;
  std::uint16_t bitCount;
  std::uint32_t compression;
  Bytes masks;
  GUID subtype;
};

// Names the row in test listings.
void PrintTo(const SubtypeCase& row, std::ostream* out) { *out << row.name; }

class VideoSubtype : public testing::TestWithParam<SubtypeCase> {};

TEST_P(VideoSubtype, FollowsCompressionAndBitCount) {
  const SubtypeCase& row = GetParam();
  const Bytes strf =
      BitmapInfo({.bitCount = row.bitCount, .compression = row.compression}, row.masks);
  const ContainerLayout layout = ReadOrFail(Avi({StreamList({}, strf)}));
  ASSERT_EQ(layout.streams.size(), 1u);
  EXPECT_EQ(layout.streams[0].subtype, row.subtype);
  EXPECT_EQ(layout.streams[0].formattype, FORMAT_VideoInfo);
  // 48 bytes of VIDEOINFOHEADER come before its bitmap header, and strf supplies everything from
  // there on. With three masks strf is 40 + 12 = 52 bytes, so the block has 100.
  EXPECT_EQ(layout.streams[0].format.size(), 48 + strf.size());
}

// Each triple is red, green, blue. 0x7C00, 0x03E0 and 0x001F select five bits each, while the 565
// green mask 0x07E0 selects six.
const Bytes kMasks555 = Join({Le32(0x7C00), Le32(0x03E0), Le32(0x001F)});
const Bytes kMasks565 = Join({Le32(0xF800), Le32(0x07E0), Le32(0x001F)});
const Bytes kMasks444 = Join({Le32(0x0F00), Le32(0x00F0), Le32(0x000F)});

// Sixteen bits without masks count as 555, while BI_BITFIELDS at that depth is decided by the
// masks. At 32 bits the masks may be absent. Values that are neither plain RGB nor bitfields
// become the subtype directly, with the case of their letters kept.
INSTANTIATE_TEST_SUITE_P(
    Bitmaps, VideoSubtype,
    testing::Values(SubtypeCase{"Rgb1", 1, kBiRgb, {}, MEDIASUBTYPE_RGB1},
                    SubtypeCase{"Rgb4", 4, kBiRgb, {}, MEDIASUBTYPE_RGB4},
                    SubtypeCase{"Rgb8", 8, kBiRgb, {}, MEDIASUBTYPE_RGB8},
                    SubtypeCase{"Rgb16IsRgb555", 16, kBiRgb, {}, MEDIASUBTYPE_RGB555},
                    SubtypeCase{"Rgb24", 24, kBiRgb, {}, MEDIASUBTYPE_RGB24},
                    SubtypeCase{"Rgb32", 32, kBiRgb, {}, MEDIASUBTYPE_RGB32},
                    SubtypeCase{"RgbOfNoKnownDepth", 12, kBiRgb, {}, GUID_NULL},
                    SubtypeCase{"Bitfields555", 16, kBiBitfields, kMasks555, MEDIASUBTYPE_RGB555},
                    SubtypeCase{"Bitfields565", 16, kBiBitfields, kMasks565, MEDIASUBTYPE_RGB565},
                    SubtypeCase{"BitfieldsOfOtherMasks", 16, kBiBitfields, kMasks444, GUID_NULL},
                    SubtypeCase{"Bitfields32", 32, kBiBitfields, {}, MEDIASUBTYPE_RGB32},
                    SubtypeCase{"RunLengthIsItsCode", 8, kBiRle8, {}, FourccGuid(kBiRle8)},
                    SubtypeCase{"Yuy2", 16, Code("YUY2"), {}, MEDIASUBTYPE_YUY2},
                    SubtypeCase{
                        "CodeKeepsItsCase", 24, Code("mjpg"), {}, FourccGuid(Code("mjpg"))}),
    [](const testing::TestParamInfo<SubtypeCase>& info) { return info.param.name; });

// The negative height marks a top-down bitmap and must keep its sign. The palette makes strf
// longer than the bare bitmap header, so a reader that copied only the header would fail the size
// check.
TEST(AviVideoFormat, WrapsTheWholeStrfWithTheFrameTime) {
  const Bytes palette = Filler(256 * 4, 0x5A);
  const Bytes strf = BitmapInfo({.width = 40, .height = -30, .bitCount = 8}, palette);
  const ContainerLayout layout =
      ReadOrFail(Avi({StreamList({.scale = 1001, .rate = 30000}, strf)}));
  ASSERT_EQ(layout.streams.size(), 1u);
  const mediaplatform::StreamLayout& stream = layout.streams[0];
  ASSERT_EQ(stream.format.size(), 48 + strf.size());
  EXPECT_EQ(Bytes(stream.format.begin() + 48, stream.format.end()), strf);
  const VIDEOINFOHEADER header = FormatAs<VIDEOINFOHEADER>(stream);
  // Frame time is in units of 100 ns: 10,000,000 * 1001 / 30000 = 333,666.67, with the fraction
  // dropped.
  EXPECT_EQ(header.AvgTimePerFrame, 333'666);
  EXPECT_EQ(header.bmiHeader.biWidth, 40);
  EXPECT_EQ(header.bmiHeader.biHeight, -30);
  const RECT empty{};
  EXPECT_EQ(std::memcmp(&header.rcSource, &empty, sizeof(empty)), 0);
  EXPECT_EQ(std::memcmp(&header.rcTarget, &empty, sizeof(empty)), 0);
  EXPECT_EQ(header.dwBitRate, 0u);
  EXPECT_EQ(header.dwBitErrorRate, 0u);
}

// The rate is the divisor of the frame time, so zero needs a case of its own: the stream stays and
// its frame time is 0.
TEST(AviVideoFormat, ZeroRateGivesNoFrameTime) {
  const ContainerLayout layout =
      ReadOrFail(Avi({StreamList({.scale = 1, .rate = 0}, BitmapInfo({}))}));
  ASSERT_EQ(layout.streams.size(), 1u);
  EXPECT_EQ(FormatAs<VIDEOINFOHEADER>(layout.streams[0]).AvgTimePerFrame, 0);
}

TEST(AviStreamKinds, OtherKindsKeepTheirCodeAndStrfBytesInFileOrder) {
  // Five is an odd size, so a RIFF pad byte counted into the format would break the comparison
  // below.
  const Bytes textFormat = {1, 2, 3, 4, 5};
  // The "mids" and "abcd" streams have no strf at all. They are kept with an empty or untyped
  // format, whereas a video stream without strf is dropped.
  const ContainerLayout layout = ReadOrFail(Avi({
      StreamList({.type = "txts"}, textFormat),
      StreamList({}, BitmapInfo({})),
      List("strl", {Chunk("strh", StreamHeader({.type = "mids"}))}),
      StreamList({.type = "auds"}, WaveFormat({})),
      List("strl", {Chunk("strh", StreamHeader({.type = "abcd"}))}),
  }));
  ASSERT_EQ(layout.streams.size(), 5u);
  EXPECT_EQ(layout.streams[0].majortype, MEDIATYPE_Text);
  EXPECT_EQ(layout.streams[0].formattype, GUID_NULL);
  EXPECT_EQ(layout.streams[0].subtype, GUID_NULL);
  EXPECT_EQ(layout.streams[0].format, textFormat);
  EXPECT_EQ(layout.streams[1].majortype, MEDIATYPE_Video);
  EXPECT_EQ(layout.streams[2].majortype, MEDIATYPE_Midi);
  EXPECT_TRUE(layout.streams[2].format.empty());
  EXPECT_EQ(layout.streams[3].majortype, MEDIATYPE_Audio);
  EXPECT_EQ(layout.streams[4].majortype, FourccGuid(Code("abcd")));
  EXPECT_EQ(layout.streams[4].formattype, GUID_NULL);
}

// Each width is the stream's position plus one, so width 100 at index 99 proves that the first
// hundred were kept in order and the last twenty left out.
TEST(AviStreamKinds, KeepsTheFirstHundredStreams) {
  Bytes lists;
  for (int i = 0; i < 120; ++i) {
    const Bytes list = StreamList({}, BitmapInfo({.width = i + 1}));
    lists.insert(lists.end(), list.begin(), list.end());
  }
  const ContainerLayout layout = ReadOrFail(Avi({lists}));
  ASSERT_EQ(layout.streams.size(), 100u);
  EXPECT_EQ(FormatAs<VIDEOINFOHEADER>(layout.streams[99]).bmiHeader.biWidth, 100);
}

}  // namespace
}  // namespace tarvelo::test
