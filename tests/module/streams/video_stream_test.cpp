/*
 * Checks the name, width and height that a video media type leaves in the record. The format type
 * selects both the block layout and the rules: the MPEG types have fixed names, while the others
 * take a table name or, failing that, the text spelled by the subtype's own bytes. The
 * parameterized cases describe once into a fresh record. The later tests describe twice, or
 * destroy the input after the call, to show what the record keeps.
 */
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/module/streams/stream_test.h"

namespace tarvelo::test {
namespace {

// The minimum has no positive counterpart in 32 bits, while the minimum plus one negates exactly
// to the maximum.
constexpr std::int32_t kMinimum = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaximum = std::numeric_limits<std::int32_t>::max();

// Identifiers outside the table whose stored bytes spell text: the first zero byte is the
// eleventh, there is none, and the text holds control bytes.
constexpr GUID kTenByteName = {0x44434241, 0x4645, 0x4847, {'I', 'J', 0, 'K', 'L', 'M', 'N', 'O'}};
// Stored little-endian, 0x64636261 gives the bytes of "abcd", 0x6665 "ef" and 0x6867 "gh", and the
// eight array bytes follow. With no zero among the sixteen, the name must end by length and not by
// a terminator.
constexpr GUID kSixteenByteName = {
    0x64636261, 0x6665, 0x6867, {'i', 'j', 'k', 'l', 'm', 'n', 0x80, 0xFF}};
// 0x0A0D0901 is stored as 01 09 0D 0A, which is the expected "\x01\t\r\n". The zero bytes after it
// end the name, so X and Y must not appear.
constexpr GUID kControlBytes = {0x0A0D0901, 0x0000, 0x0000, {'X', 'Y', 0, 0, 0, 0, 0, 0}};

struct VideoCase {
  const char* label;
  const GUID* formatType;
  GUID subtype;
  std::int32_t width;   // as stored in the block
  std::int32_t height;  // as stored in the block
  // Holds the facts after the describer's rules, so its height can differ in sign from the stored
  // one.
  VideoFacts expected;
};

using VideoStreamDescribes = StreamTestWithParam<VideoCase>;

TEST_P(VideoStreamDescribes, TheNameWidthAndHeight) {
  const VideoCase& c = GetParam();
  // The same format type must go to VideoBlock and MediaTypeOf, or the describer would read the
  // size at offsets of another layout.
  std::vector<BYTE> block = VideoBlock(*c.formatType, c.width, c.height);
  DescribeVideo(MediaTypeOf(*c.formatType, c.subtype, block));
  ExpectNoWarning();
  ExpectVideoFacts(record_, c.expected);
  // Describing video must leave the audio fields as the record was initialized.
  ExpectAudioFacts(record_, kNoAudio);
}

// With FORMAT_VideoInfo and FORMAT_MPEGVideo a negative height loses its sign, so -240 becomes
// 240; with FORMAT_VideoInfo2 and FORMAT_MPEG2Video, -240 and -576 stay as stored. The minimum
// height stays unchanged under the first rule too, since its positive value does not fit, while
// the minimum plus one becomes the maximum. Widths keep their sign with every format type. A null
// subtype is still described, with an empty name, unless an MPEG type supplies the name.
INSTANTIATE_TEST_SUITE_P(
    Types, VideoStreamDescribes,
    testing::Values(
        VideoCase{"Rgb24BottomUp",
                  &FORMAT_VideoInfo,
                  MEDIASUBTYPE_RGB24,
                  320,
                  -240,
                  {true, 320, 240, "RGB 24"}},
        VideoCase{"Rgb24BottomUpInfo2",
                  &FORMAT_VideoInfo2,
                  MEDIASUBTYPE_RGB24,
                  320,
                  -240,
                  {true, 320, -240, "RGB 24"}},
        VideoCase{"Rgb555",
                  &FORMAT_VideoInfo,
                  MEDIASUBTYPE_RGB555,
                  160,
                  120,
                  {true, 160, 120, "RGB 555 (16 bit)"}},
        VideoCase{"Rgb565",
                  &FORMAT_VideoInfo2,
                  MEDIASUBTYPE_RGB565,
                  160,
                  120,
                  {true, 160, 120, "RGB 565 (16 bit)"}},
        VideoCase{"Yuy2", &FORMAT_VideoInfo, MEDIASUBTYPE_YUY2, 640, 480, {true, 640, 480, "YUY2"}},
        VideoCase{"NullSubtype", &FORMAT_VideoInfo2, GUID_NULL, 320, 240, {true, 320, 240, ""}},
        VideoCase{"TenByteName",
                  &FORMAT_VideoInfo,
                  kTenByteName,
                  320,
                  240,
                  {true, 320, 240, "ABCDEFGHIJ"}},
        VideoCase{"SixteenByteName",
                  &FORMAT_VideoInfo2,
                  kSixteenByteName,
                  320,
                  240,
                  {true, 320, 240, "abcdefghijklmn\x80\xFF"}},
        VideoCase{"ControlBytes",
                  &FORMAT_VideoInfo,
                  kControlBytes,
                  320,
                  240,
                  {true, 320, 240, "\x01\t\r\n"}},
        VideoCase{"Mpeg1WhateverSubtype",
                  &FORMAT_MPEGVideo,
                  MEDIASUBTYPE_RGB24,
                  352,
                  -288,
                  {true, 352, 288, "MPEG1"}},
        VideoCase{"Mpeg1OwnTextSubtype",
                  &FORMAT_MPEGVideo,
                  kTenByteName,
                  352,
                  288,
                  {true, 352, 288, "MPEG1"}},
        VideoCase{"Mpeg2WhateverSubtype",
                  &FORMAT_MPEG2Video,
                  MEDIASUBTYPE_RGB24,
                  720,
                  -576,
                  {true, 720, -576, "MPEG2"}},
        VideoCase{
            "Mpeg2NullSubtype", &FORMAT_MPEG2Video, GUID_NULL, 720, 576, {true, 720, 576, "MPEG2"}},
        VideoCase{"NegativeWidth",
                  &FORMAT_VideoInfo,
                  MEDIASUBTYPE_RGB8,
                  -320,
                  -240,
                  {true, -320, 240, "RGB 8"}},
        VideoCase{"NegativeWidthInfo2",
                  &FORMAT_VideoInfo2,
                  MEDIASUBTYPE_RGB8,
                  -320,
                  240,
                  {true, -320, 240, "RGB 8"}},
        VideoCase{"NegativeWidthMpeg1",
                  &FORMAT_MPEGVideo,
                  GUID_NULL,
                  -352,
                  288,
                  {true, -352, 288, "MPEG1"}},
        VideoCase{"NegativeWidthMpeg2",
                  &FORMAT_MPEG2Video,
                  GUID_NULL,
                  -720,
                  576,
                  {true, -720, 576, "MPEG2"}},
        VideoCase{"MinimumHeight",
                  &FORMAT_VideoInfo,
                  MEDIASUBTYPE_RGB32,
                  1,
                  kMinimum,
                  {true, 1, kMinimum, "RGB 32"}},
        VideoCase{"MinimumHeightMpeg1",
                  &FORMAT_MPEGVideo,
                  GUID_NULL,
                  1,
                  kMinimum,
                  {true, 1, kMinimum, "MPEG1"}},
        VideoCase{"MinimumHeightInfo2",
                  &FORMAT_VideoInfo2,
                  MEDIASUBTYPE_RGB32,
                  1,
                  kMinimum,
                  {true, 1, kMinimum, "RGB 32"}},
        VideoCase{"HeightNextToMinimum",
                  &FORMAT_VideoInfo,
                  MEDIASUBTYPE_RGB32,
                  1,
                  kMinimum + 1,
                  {true, 1, kMaximum, "RGB 32"}},
        VideoCase{"ExtremeWidths",
                  &FORMAT_VideoInfo,
                  MEDIASUBTYPE_ARGB32,
                  kMinimum,
                  kMaximum,
                  {true, kMinimum, kMaximum, "ARGB 32"}}),
    [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.label); });

using VideoStream = StreamTest;

TEST_F(VideoStream, KeepsTheDescribedStreamWhenALaterTypeIsRejected) {
  std::vector<BYTE> yuy2 = VideoBlock(FORMAT_VideoInfo, 640, 480);
  DescribeVideo(MediaTypeOf(FORMAT_VideoInfo, MEDIASUBTYPE_YUY2, yuy2));
  std::vector<BYTE> rgb = VideoBlock(FORMAT_VideoInfo, 320, 240);
  // The block is whole and the subtype is in the table, so only the audio format type can cause
  // the rejection.
  DescribeVideo(MediaTypeOf(FORMAT_WaveFormatEx, MEDIASUBTYPE_RGB24, rgb));
  // One warning in total means that the first, accepted description issued none.
  ExpectOneWarning(kInvalidVideoTypeId, kInvalidVideoTypeMessage);
  ExpectVideoFacts(record_, {true, 640, 480, "YUY2"});
}

TEST_F(VideoStream, ReplacesALongerNameWhole) {
  std::vector<BYTE> rgb565 = VideoBlock(FORMAT_VideoInfo, 640, 480);
  DescribeVideo(MediaTypeOf(FORMAT_VideoInfo, MEDIASUBTYPE_RGB565, rgb565));
  // The second block uses the other layout, whose height keeps its sign, so the check below also
  // shows that no rule carries over from the first call.
  std::vector<BYTE> rgb8 = VideoBlock(FORMAT_VideoInfo2, 320, -240);
  DescribeVideo(MediaTypeOf(FORMAT_VideoInfo2, MEDIASUBTYPE_RGB8, rgb8));
  ExpectNoWarning();
  // "RGB 565 (16 bit)" has 16 characters and "RGB 8" has 5, so the eleven characters beyond the
  // new name must have been zeroed.
  ExpectVideoFacts(record_, {true, 320, -240, "RGB 8"});
}

TEST_F(VideoStream, ReplacesALongerOwnTextWhole) {
  std::vector<BYTE> first = VideoBlock(FORMAT_VideoInfo, 640, 480);
  // This name fills sixteen bytes of the field without a zero among them, so the next one, four
  // bytes long, has twelve old bytes to clear.
  DescribeVideo(MediaTypeOf(FORMAT_VideoInfo, kSixteenByteName, first));
  std::vector<BYTE> second = VideoBlock(FORMAT_VideoInfo, 320, 240);
  // YUY2 is outside the table, so both names here are copied from identifier bytes, unlike the
  // test above, where both come from the table.
  DescribeVideo(MediaTypeOf(FORMAT_VideoInfo, MEDIASUBTYPE_YUY2, second));
  ExpectNoWarning();
  ExpectVideoFacts(record_, {true, 320, 240, "YUY2"});
}

TEST_F(VideoStream, KeepsNothingOfTheMediaType) {
  {
    // The block lives only in this inner scope, so it is already freed when the record is checked.
    std::vector<BYTE> block = VideoBlock(FORMAT_VideoInfo, 320, 240);
    AM_MEDIA_TYPE type = MediaTypeOf(FORMAT_VideoInfo, kTenByteName, block);
    DescribeVideo(type);
    // Overwriting the type and then the block, after the call, would expose a record that kept a
    // pointer into either. Losing pbFormat this way leaks nothing, because the vector owns the
    // bytes.
    std::memset(&type, 0xEE, sizeof type);
    std::memset(block.data(), 0xEE, block.size());
  }
  ExpectVideoFacts(record_, {true, 320, 240, "ABCDEFGHIJ"});
}

}  // namespace
}  // namespace tarvelo::test
