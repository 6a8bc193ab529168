// Reads AVI video under an MPEG-1 code: where the codec's private data after the bitmap header
// begins an MPEG-2 sequence (a sequence header followed by a sequence extension), the stream is
// MPEG-2 video under its writer's MPEG-2 code, as the same file coded so describes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "runtime/media/readers/common/mpeg_video_start.h"
#include "runtime/media/readers/riff/riff_layout.h"
#include "runtime/media/readers/riff/video_media_type.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/format_block_view.h"
#include "tests/support/readers/guid_printer.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/riff_builder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;

// A sequence header of a 32x24 picture without quantiser matrices, its fixed fields after the
// start code.
const Bytes kSequenceHeader = {0x00, 0x00, 0x01, 0xB3, 0x02, 0x00,
                               0x18, 0x23, 0xFF, 0xFF, 0xE0, 0x18};
// A sequence extension (ID 1, main profile at main level), and a sequence display extension.
const Bytes kSequenceExtension = {0x00, 0x00, 0x01, 0xB5, 0x14, 0x8A, 0x00, 0x01, 0x00, 0x00};
const Bytes kDisplayExtension = {0x00, 0x00, 0x01, 0xB5, 0x23, 0x05, 0x05, 0x05};
const Bytes kGroupOfPictures = {0x00, 0x00, 0x01, 0xB8, 0x00, 0x08, 0x00, 0x00};

// The sequence header with its intra quantiser matrix: 64 bytes, none of them 0.
Bytes HeaderWithIntraMatrix() {
  Bytes header = kSequenceHeader;
  header.back() |= 0x02;  // load_intra_quantiser_matrix
  return Join({header, Filler(64, 0x10)});
}

struct StartCase {
  const char* name;
  Bytes start;
  bool mpeg2;
};

void PrintTo(const StartCase& row, std::ostream* out) { *out << row.name; }

class SequenceStart : public testing::TestWithParam<StartCase> {};

TEST_P(SequenceStart, TellsMpeg2ByItsSequenceExtension) {
  EXPECT_EQ(mediaplatform::StartsMpeg2VideoSequence(GetParam().start), GetParam().mpeg2);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SequenceStart,
    testing::Values(
        StartCase{"Mpeg2", Join({kSequenceHeader, kSequenceExtension}), true},
        StartCase{"Mpeg2WithAMatrix", Join({HeaderWithIntraMatrix(), kSequenceExtension}), true},
        StartCase{"Mpeg1", Join({kSequenceHeader, kGroupOfPictures}), false},
        StartCase{"Mpeg1HeaderAlone", kSequenceHeader, false},
        StartCase{"OtherExtensionFirst", Join({kSequenceHeader, kDisplayExtension}), false},
        StartCase{"ExtensionCutAfterItsStartCode",
                  Join({kSequenceHeader,
                        Bytes(kSequenceExtension.begin(), kSequenceExtension.begin() + 4)}),
                  false},
        StartCase{"NoSequenceHeaderFirst", Join({kGroupOfPictures, kSequenceExtension}), false},
        StartCase{"Nothing", {}, false}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A bitmap header of a 32x24 picture of the code, followed by the codec's private data.
Bytes BitmapInfo(std::string_view code, const Bytes& privateData) {
  return Join(
      {Le32(40), Le32(32), Le32(24), Le16(1), Le16(24), Text(code), Filler(20), privateData});
}

struct CodeCase {
  const char* name;
  Bytes bitmapInfo;
  DWORD compression;  // of the stream's media type
};

void PrintTo(const CodeCase& row, std::ostream* out) { *out << row.name; }

class BitmapCode : public testing::TestWithParam<CodeCase> {};

TEST_P(BitmapCode, IsTheStreamsOwn) {
  const std::optional<mediaplatform::StreamLayout> stream =
      mediaplatform::riff::VideoStreamLayout(GetParam().bitmapInfo, 400'000);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->subtype, FourccGuid(GetParam().compression));
  const auto info = FormatAs<VIDEOINFOHEADER>(*stream);
  EXPECT_EQ(info.bmiHeader.biCompression, GetParam().compression);
  EXPECT_EQ(info.AvgTimePerFrame, 400'000);
  // The rest of the block is the strf body as the file holds it.
  ASSERT_EQ(stream->format.size(),
            offsetof(VIDEOINFOHEADER, bmiHeader) + GetParam().bitmapInfo.size());
  const Bytes tail(stream->format.begin() + sizeof(VIDEOINFOHEADER), stream->format.end());
  EXPECT_EQ(tail, Bytes(GetParam().bitmapInfo.begin() + 40, GetParam().bitmapInfo.end()));
}

const Bytes kMpeg2Start = Join({kSequenceHeader, kSequenceExtension});

INSTANTIATE_TEST_SUITE_P(
    Codes, BitmapCode,
    testing::Values(
        CodeCase{"Mpeg2UnderMpg1", BitmapInfo("mpg1", kMpeg2Start), Code("mpg2")},
        CodeCase{"Mpeg2UnderPim1", BitmapInfo("PIM1", kMpeg2Start), Code("PIM2")},
        CodeCase{"Mpeg2UnderXmpg", BitmapInfo("XMPG", kMpeg2Start), Code("mpg2")},
        CodeCase{"Mpeg1UnderMpg1", BitmapInfo("mpg1", Join({kSequenceHeader, kGroupOfPictures})),
                 Code("mpg1")},
        CodeCase{"Mpg1WithoutPrivateData", BitmapInfo("mpg1", {}), Code("mpg1")},
        CodeCase{"Mpeg2BytesUnderAnotherCode", BitmapInfo("MJPG", kMpeg2Start), Code("MJPG")}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// GStreamer's AVI of MPEG-2 video, coded 'MPG1': described as the same file coded 'MPG2'.
TEST(MpegVideoCode, OfAnAviIsTheOneTheStreamStates) {
  const Bytes bytes = LoadFixture("mpeg2_coded_mpg1.avi");
  // The stream header's handler and the bitmap header's compression.
  Bytes recoded = bytes;
  const Bytes mpg1 = Text("MPG1");
  for (auto at = recoded.begin();
       (at = std::ranges::search(at, recoded.end(), mpg1.begin(), mpg1.end()).begin()) !=
       recoded.end();)
    at = std::ranges::copy(Text("MPG2"), at).out;
  MemorySource coded(bytes);
  MemorySource asTheStreamSays(recoded);
  ContainerLayout codedLayout;
  ContainerLayout streamLayout;
  ASSERT_EQ(mediaplatform::ReadRiffLayout(coded, codedLayout), S_OK);
  ASSERT_EQ(mediaplatform::ReadRiffLayout(asTheStreamSays, streamLayout), S_OK);
  EXPECT_TRUE(coded.ReadsStayedInside());
  ASSERT_EQ(codedLayout.streams.size(), 1u);
  EXPECT_EQ(codedLayout.streams[0].subtype, FourccGuid(Code("MPG2")));
  EXPECT_EQ(LayoutDifference(codedLayout, streamLayout), "");
}

}  // namespace
}  // namespace tarvelo::test
