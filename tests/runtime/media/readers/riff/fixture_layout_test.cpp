// Reads every committed media file and checks the layout its headers give.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/media/readers/riff/riff_layout.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/guid_printer.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/riff_builder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::ReadRiffLayout;
using mediaplatform::StreamLayout;

// What one output pin should offer; the format fields checked depend on the format type.
struct ExpectedStream {
  // The three GUIDs are compared for each stream. The formattype also decides whether ExpectStream
  // reads the format block as a WAVEFORMATEX or as a VIDEOINFOHEADER.
  GUID majortype;
  GUID subtype;
  GUID formattype;
  // The size of the whole format block, including any bytes after the fixed structure.
  std::size_t cbFormat;
  // The tag and channels are checked for audio only, the four fields after them for video only.
  // What a row does not use stays at 0 and is not compared.
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::int32_t width = 0;
  // Signed as in the bitmap header: a top-down picture has a negative height, and the reader must
  // pass the sign on.
  std::int32_t height = 0;
  std::uint16_t bitCount = 0;
  REFERENCE_TIME avgTimePerFrame = 0;
};

// The default of 18 is the size of a WAVEFORMATEX without extra bytes. Rows with extra bytes pass
// the total: 40 for the extensible format, which adds 22, and 20 for IMA ADPCM, which adds 2. The
// subtype is derived from the same tag that is expected in the format.
ExpectedStream Audio(std::uint16_t tag, std::uint16_t channels, std::size_t cbFormat = 18) {
  return {.majortype = MEDIATYPE_Audio,
          .subtype = FourccGuid(tag),
          .formattype = FORMAT_WaveFormatEx,
          .cbFormat = cbFormat,
          .tag = tag,
          .channels = channels};
}

// The default of 88 is a VIDEOINFOHEADER: 48 bytes before its bitmap header and 40 in it. The
// RGB565 row passes 100, as three 4-byte colour masks follow.
ExpectedStream Video(GUID subtype, std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                     REFERENCE_TIME avgTimePerFrame, std::size_t cbFormat = 88) {
  return {.majortype = MEDIATYPE_Video,
          .subtype = subtype,
          .formattype = FORMAT_VideoInfo,
          .cbFormat = cbFormat,
          .width = width,
          .height = height,
          .bitCount = bitCount,
          .avgTimePerFrame = avgTimePerFrame};
}

struct FixtureCase {
  const char* name;  // the test's name
  // Given to LoadFixture to find the file. Its ending also tells the test whether to expect an AVI
  // or a WAV layout.
  const char* file;
  // When this is a failure code, the streams and duration of the row are not looked at.
  HRESULT status;
  std::vector<ExpectedStream> streams;
  std::optional<REFERENCE_TIME> duration;
};

// Names the row in test listings.
void PrintTo(const FixtureCase& row, std::ostream* out) { *out << row.name; }

// Checks one stream against its row and against the file's own format chunk.
void ExpectStream(const StreamLayout& stream, const ExpectedStream& expected,
                  const Bytes& formatChunk) {
  EXPECT_EQ(stream.majortype, expected.majortype);
  EXPECT_EQ(stream.subtype, expected.subtype);
  EXPECT_EQ(stream.formattype, expected.formattype);
  // Has to hold before the copies below, which read a whole structure from the block. An ASSERT
  // leaves only this helper, so the caller still goes on to the next stream.
  ASSERT_EQ(stream.format.size(), expected.cbFormat);
  if (expected.formattype == FORMAT_WaveFormatEx) {
    WAVEFORMATEX format;
    // Copied out because the block is a plain run of bytes, with no promise that it is aligned for
    // the structure.
    std::memcpy(&format, stream.format.data(), sizeof(format));
    EXPECT_EQ(format.wFormatTag, expected.tag);
    EXPECT_EQ(format.nChannels, expected.channels);
    // The extra bytes as the format itself counts them: 40 - 18 = 22 for the extensible rows and 0
    // for the plain ones.
    EXPECT_EQ(format.cbSize, expected.cbFormat - sizeof(WAVEFORMATEX));
    // The chunk's bytes as they are, with a cbSize of 0 after a chunk that has none.
    Bytes handedOn = formatChunk;
    // A 16-byte PCM format chunk ends just where cbSize would begin. Growing it to 18 adds two
    // zero bytes, the form in which the reader hands it on. Longer chunks are compared unchanged.
    if (handedOn.size() == offsetof(WAVEFORMATEX, cbSize)) handedOn.resize(sizeof(WAVEFORMATEX));
    EXPECT_EQ(stream.format, handedOn);
  } else {
    VIDEOINFOHEADER format;
    std::memcpy(&format, stream.format.data(), sizeof(format));
    // Stays 40 when colour masks follow, since biSize counts the header alone.
    EXPECT_EQ(format.bmiHeader.biSize, 40u);
    EXPECT_EQ(format.bmiHeader.biWidth, expected.width);
    EXPECT_EQ(format.bmiHeader.biHeight, expected.height);
    EXPECT_EQ(format.bmiHeader.biBitCount, expected.bitCount);
    EXPECT_EQ(format.AvgTimePerFrame, expected.avgTimePerFrame);
    EXPECT_EQ(format.rcSource.right, 0);
    EXPECT_EQ(format.rcTarget.bottom, 0);
    const auto bitmap = stream.format.begin() + offsetof(VIDEOINFOHEADER, bmiHeader);
    // Everything from the bitmap header to the end of the block must equal the strf chunk, which
    // covers the colour masks and the fields not checked one by one above.
    EXPECT_EQ(Bytes(bitmap, stream.format.end()), formatChunk);
  }
}

class FixtureLayout : public testing::TestWithParam<FixtureCase> {};

// Reads one file and checks the status first, then the container's own fields, then each stream in
// file order.
TEST_P(FixtureLayout, MatchesTheFileHeaders) {
  const FixtureCase& fixture = GetParam();
  const Bytes bytes = LoadFixture(fixture.file);
  MemorySource file(bytes);
  ContainerLayout layout;
  // A marker that a successful read must replace and a failed one must leave alone.
  layout.splitterName = u"untouched";
  ASSERT_EQ(ReadRiffLayout(file, layout), fixture.status);
  EXPECT_TRUE(file.ReadsStayedInside());
  if (FAILED(fixture.status)) {
    // A file that is refused must not leave a half-filled layout behind. Nothing else in the row
    // applies after that, so the test ends here.
    EXPECT_EQ(layout.splitterName, u"untouched");
    return;
  }
  // Relies on each fixture's name ending in the type of its contents. The text file named .avi
  // does not break this, as its row expects a failure and has already returned.
  const bool avi = std::string(fixture.file).ends_with(".avi");
  EXPECT_EQ(layout.containerSubtype, avi ? MEDIASUBTYPE_Avi : MEDIASUBTYPE_WAVE);
  EXPECT_EQ(layout.splitterName, avi ? u"AVI Splitter" : u"Wave Parser");
  EXPECT_EQ(layout.duration, fixture.duration);
  // Must stop the test on a mismatch, because the loop below indexes both lists by the same
  // number.
  ASSERT_EQ(layout.streams.size(), fixture.streams.size());
  for (std::size_t i = 0; i < fixture.streams.size(); ++i) {
    SCOPED_TRACE("stream " + std::to_string(i));
    // Stream i is compared with the file's own chunk number i, strf in an AVI and fmt in a WAV, so
    // the reader has to keep the streams in file order.
    ExpectStream(layout.streams[i], fixture.streams[i],
                 ChunkBody(bytes, avi ? "strf" : "fmt ", static_cast<int>(i)));
  }
}

const GUID kMjpg = FourccGuid(Code("MJPG"));
// In units of 100 ns, like every REFERENCE_TIME: 2'000'000 is 0.2 s. It serves both as a duration
// and as a frame time.
constexpr REFERENCE_TIME kFifthOfASecond = 2'000'000;
constexpr REFERENCE_TIME kTenthOfASecond = 1'000'000;

// Damaged files are still expected to open: cut data gives a shorter duration, sizes left at zero
// are worked around, and an AVI cut inside its second stream header keeps the first stream. Only
// the empty file and the text file are refused. In the video rows the frame time and the duration
// are separate checks: the YUY2 file has 0.1 s frames and lasts 0.2 s, the RGB24 files have 0.2 s
// for both. The non-ASCII file name is written as UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, FixtureLayout,
    testing::Values(
        FixtureCase{"PcmStereoWav", "pcm_stereo.wav", S_OK, {Audio(1, 2)}, kFifthOfASecond},
        FixtureCase{"ExtensibleSixChannelWav",
                    "pcm_6ch_extensible.wav",
                    S_OK,
                    {Audio(0xFFFE, 6, 40)},
                    kFifthOfASecond},
        FixtureCase{"FloatWav", "float_mono.wav", S_OK, {Audio(3, 1)}, kFifthOfASecond},
        FixtureCase{"ALawWav", "alaw_mono.wav", S_OK, {Audio(6, 1)}, kFifthOfASecond},
        FixtureCase{"NameWithSpace", "clip with space.wav", S_OK, {Audio(1, 1)}, kTenthOfASecond},
        FixtureCase{"NonAsciiName", "m\xC3\xBCsik.wav", S_OK, {Audio(1, 1)}, 1'500'000},
        FixtureCase{
            "WavWithDataCutShort", "truncated_data.wav", S_OK, {Audio(1, 2)}, kTenthOfASecond},
        FixtureCase{"CutFloatWav", "truncated_float.wav", S_OK, {Audio(3, 1)}, kTenthOfASecond},
        FixtureCase{
            "WavWithSizesLeftAtZero", "unfinished_sizes.wav", S_OK, {Audio(1, 2)}, kFifthOfASecond},
        FixtureCase{
            "WavWithAStaleRiffSize", "stale_riff_size.wav", S_OK, {Audio(1, 2)}, kFifthOfASecond},
        FixtureCase{"WavWrittenToAPipe", "streamed_pcm.wav", S_OK, {Audio(1, 2)}, kFifthOfASecond},
        FixtureCase{"ImaAdpcmWithAFactOfHalfItsBlocks",
                    "ima_adpcm_half_fact.wav",
                    S_OK,
                    {Audio(0x11, 2, 20)},
                    5'085'000},
        FixtureCase{"ExtensibleSixChannelRf64",
                    "pcm_6ch_extensible_rf64.wav",
                    S_OK,
                    {Audio(0xFFFE, 6, 40)},
                    kTenthOfASecond},
        FixtureCase{"ExtensibleFloatBw64",
                    "float_stereo_bw64.wav",
                    S_OK,
                    {Audio(0xFFFE, 2, 40)},
                    kTenthOfASecond},
        FixtureCase{"Rgb24BottomUp",
                    "rgb24_bottom_up.avi",
                    S_OK,
                    {Video(MEDIASUBTYPE_RGB24, 160, 120, 24, kFifthOfASecond)},
                    kFifthOfASecond},
        FixtureCase{"Rgb24TopDown",
                    "rgb24_top_down.avi",
                    S_OK,
                    {Video(MEDIASUBTYPE_RGB24, 160, -120, 24, kFifthOfASecond)},
                    kFifthOfASecond},
        FixtureCase{"Rgb555",
                    "rgb555.avi",
                    S_OK,
                    {Video(MEDIASUBTYPE_RGB555, 32, -24, 16, kTenthOfASecond)},
                    kFifthOfASecond},
        FixtureCase{"Rgb565Bitfields",
                    "rgb565.avi",
                    S_OK,
                    {Video(MEDIASUBTYPE_RGB565, 32, -24, 16, kTenthOfASecond, 100)},
                    kFifthOfASecond},
        FixtureCase{"Yuy2",
                    "yuy2.avi",
                    S_OK,
                    {Video(MEDIASUBTYPE_YUY2, 32, 24, 16, kTenthOfASecond)},
                    kFifthOfASecond},
        FixtureCase{"MjpegWithPcm",
                    "mjpeg_pcm.avi",
                    S_OK,
                    {Video(kMjpg, 32, 24, 24, kTenthOfASecond), Audio(1, 1)},
                    kFifthOfASecond},
        FixtureCase{"TwoVideoTwoAudioInFileOrder",
                    "two_video_two_audio.avi",
                    S_OK,
                    {Video(kMjpg, 32, 24, 24, kTenthOfASecond), Audio(1, 1),
                     Video(MEDIASUBTYPE_YUY2, 16, 12, 16, kFifthOfASecond), Audio(6, 2)},
                    4'000'000},
        FixtureCase{"AudioOnlyAvi", "audio_only.avi", S_OK, {Audio(1, 2)}, kFifthOfASecond},
        FixtureCase{"AviCutInsideSecondStream",
                    "truncated_hdrl.avi",
                    S_OK,
                    {Video(kMjpg, 32, 24, 24, kTenthOfASecond)},
                    kFifthOfASecond},
        FixtureCase{"AviWithRiffSizeLeftAtZero",
                    "unfinished_capture.avi",
                    S_OK,
                    {Video(kMjpg, 32, 24, 24, kTenthOfASecond), Audio(1, 1)},
                    kFifthOfASecond},
        FixtureCase{"EmptyFile", "empty.avi", VFW_E_UNKNOWN_FILE_TYPE, {}, std::nullopt},
        FixtureCase{
            "TextFileNamedAvi", "not_a_video.avi", VFW_E_UNKNOWN_FILE_TYPE, {}, std::nullopt}),
    [](const testing::TestParamInfo<FixtureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarvelo::test
