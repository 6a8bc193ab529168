// Reads every committed media file and checks the container, the streams and the duration.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/format_block_view.h"
#include "tests/support/readers/guid_printer.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::StreamLayout;

// Packs the first character into the lowest byte: "H264" is 0x48, 0x32, 0x36, 0x34 and gives
// 0x34363248. The array reference of five accepts only literals of four characters and their
// terminator. Going through unsigned char keeps a character above 0x7F from spreading its sign
// into the higher bytes.
constexpr DWORD Fourcc(const char (&code)[5]) {
  return static_cast<DWORD>(static_cast<unsigned char>(code[0])) |
         static_cast<DWORD>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<DWORD>(static_cast<unsigned char>(code[2])) << 16 |
         static_cast<DWORD>(static_cast<unsigned char>(code[3])) << 24;
}

// What one stream of a fixture must look like. The video and audio fields default to zero, and
// ExpectStream reads only the group that majortype selects, so a zero in the other group is not an
// expectation.
struct StreamCase {
  GUID majortype;
  GUID subtype;
  GUID formattype;
  LONG width = 0;  // video
  LONG height = 0;
  WORD formatTag = 0;  // audio
  WORD channels = 0;
  DWORD samplesPerSecond = 0;
};

// Takes a whole subtype GUID and a picture size, for the MPEG subtypes and for pictures that are
// not 64 by 48, such as the 720 by 576 of the DV case.
StreamCase Video(const GUID& subtype, const GUID& formattype, LONG width, LONG height) {
  return {.majortype = MEDIATYPE_Video,
          .subtype = subtype,
          .formattype = formattype,
          .width = width,
          .height = height};
}
// Short form for a subtype made from a four-character code. It fixes the size at 64 by 48, so a
// fixture of another size has to use the overload above with FourccGuid(Fourcc(...)).
StreamCase Video(const char (&code)[5], const GUID& formattype) {
  return Video(FourccGuid(Fourcc(code)), formattype, 64, 48);
}
// The tag serves twice, as the source of the subtype and as the wFormatTag expected in the format
// block, so one argument checks that the two agree.
StreamCase Audio(WORD tag, WORD channels, DWORD samplesPerSecond) {
  return {.majortype = MEDIATYPE_Audio,
          .subtype = FourccGuid(tag),
          .formattype = FORMAT_WaveFormatEx,
          .formatTag = tag,
          .channels = channels,
          .samplesPerSecond = samplesPerSecond};
}
// With GUID_NULL as its format type a text stream has no format block, and ExpectStream requires
// the block to be empty.
StreamCase Text() {
  return {.majortype = MEDIATYPE_Text, .subtype = GUID_NULL, .formattype = GUID_NULL};
}

// One row of the table below. The streams stand in the order in which the layout must list them,
// because they are compared index by index.
struct FixtureCase {
  const char* testName;
  const char* file;
  // A view, not a copy of the text: it has to refer to a literal or a constant that outlives the
  // registered parameters.
  std::u16string_view splitterName;
  GUID containerSubtype;
  bool readsFileItself;
  std::vector<StreamCase> streams;
  double seconds;
};

// GoogleTest finds this by argument lookup and names the file in a failure; without it, it would
// dump the bytes of the struct.
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file; }

// Ten milliseconds, or 100,000 of the layout's duration units, which leaves room for the table's
// seconds being rounded to the millisecond. It is still far too small for a duration of zero to
// pass in any row.
constexpr double kSecondsTolerance = 0.01;

// Checks the fields of one stream that the module reads, and that the format block holds what
// its format type and its own size fields declare.
void ExpectStream(const StreamLayout& stream, const StreamCase& expected) {
  EXPECT_EQ(stream.majortype, expected.majortype);
  EXPECT_EQ(stream.subtype, expected.subtype);
  EXPECT_EQ(stream.formattype, expected.formattype);
  // The branch follows the expected type, not the one read, so a stream of the wrong kind is still
  // held to the format block that the row asks for. The checks above do not stop the function when
  // they fail.
  if (IsEqualGUID(expected.majortype, MEDIATYPE_Video)) {
    const BITMAPINFOHEADER bitmap = BitmapOf(stream);
    EXPECT_EQ(bitmap.biWidth, expected.width);
    EXPECT_EQ(bitmap.biHeight, expected.height);
    // The two MPEG format types carry fixed GUIDs as subtypes, not codes, and their blocks go on
    // with a sequence header after the bitmap header. The size rule below would not fit them; the
    // AvformatMpegVideo tests check their blocks.
    const bool fourccSubtype = !IsEqualGUID(expected.formattype, FORMAT_MPEGVideo) &&
                               !IsEqualGUID(expected.formattype, FORMAT_MPEG2Video);
    if (fourccSubtype) {
      // A subtype made from a code holds it in Data1, and the bitmap header must repeat it: both
      // are 0x32564D57 for "WMV2".
      EXPECT_EQ(bitmap.biCompression, expected.subtype.Data1);
      // Every format type other than FORMAT_VideoInfo is measured as a VIDEOINFOHEADER2 here, so a
      // row with a third kind of block would need a branch of its own.
      const std::size_t headerOffset = IsEqualGUID(expected.formattype, FORMAT_VideoInfo)
                                           ? offsetof(VIDEOINFOHEADER, bmiHeader)
                                           : offsetof(VIDEOINFOHEADER2, bmiHeader);
      // biSize counts the bitmap header itself and any codec data after it. With biSize 40 and no
      // such data, a VIDEOINFOHEADER block is 48 + 40 = 88 bytes and a VIDEOINFOHEADER2 block 72 +
      // 40 = 112.
      EXPECT_EQ(stream.format.size(), headerOffset + bitmap.biSize);
    }
  } else if (IsEqualGUID(expected.majortype, MEDIATYPE_Audio)) {
    const auto wave = FormatAs<WAVEFORMATEX>(stream);
    EXPECT_EQ(wave.wFormatTag, expected.formatTag);
    EXPECT_EQ(wave.nChannels, expected.channels);
    EXPECT_EQ(wave.nSamplesPerSec, expected.samplesPerSecond);
    // Unlike biSize, cbSize counts only the bytes after the structure, so the structure's own size
    // is added. A block cut short or padded at its end fails here.
    EXPECT_EQ(stream.format.size(), sizeof(WAVEFORMATEX) + wave.cbSize);
  } else {
    EXPECT_TRUE(stream.format.empty());
  }
}

class AvformatFixtureLayout : public testing::TestWithParam<FixtureCase> {};

TEST_P(AvformatFixtureLayout, DescribesContainerStreamsAndDuration) {
  const FixtureCase& expected = GetParam();
  ContainerLayout layout{};
  // ASSERT ends the test when the read fails, so one bad status does not bring a trail of
  // mismatches from an unfilled layout.
  ASSERT_EQ(ReadLayoutCleanly(FixturePath(expected.file), layout), S_OK);

  EXPECT_EQ(layout.splitterName, expected.splitterName);
  EXPECT_EQ(layout.containerSubtype, expected.containerSubtype);
  EXPECT_EQ(layout.readsFileItself, expected.readsFileItself);
  // Has to stop the test on a mismatch, because the loop below indexes the layout's streams by the
  // expected count and could run past their end.
  ASSERT_EQ(layout.streams.size(), expected.streams.size());
  for (std::size_t i = 0; i < expected.streams.size(); ++i) {
    // Adds the index to each failure reported from ExpectStream, whose line numbers are the same
    // for every stream.
    SCOPED_TRACE("stream " + std::to_string(i));
    ExpectStream(layout.streams[i], expected.streams[i]);
  }
  // Reading an empty optional below would be undefined, so a missing duration ends the test here.
  ASSERT_TRUE(layout.duration.has_value());
  // The duration counts units of 100 nanoseconds, ten million to the second: 3,200,000 units are
  // 0.32 s.
  EXPECT_NEAR(static_cast<double>(*layout.duration) / 1e7, expected.seconds, kSecondsTolerance);
}

// Expected for more than MPEG-1 system files: the MP2 and MP3 rows use it, and so do the bare
// video streams, including the MPEG-2 one.
constexpr std::u16string_view kMpeg1Splitter = u"MPEG-I Stream Splitter";
// Expected for program and transport streams only; containerSubtype is what tells those two apart.
constexpr std::u16string_view kMpeg2Splitter = u"MPEG-2 Splitter";
constexpr std::u16string_view kMatroskaSplitter = u"Matroska Splitter";

// Some rows gain their meaning from each other. The Matroska file without its tail must give the
// same streams and 0.345 s as the whole one, and the AAC file behind an ID3 tag the same 3.065 s
// as the one without. The WMV2 streams must come out alike from Matroska and ASF, where only the
// container's fields differ. ASF is the only row with readsFileItself set. The FLV row lists audio
// first, so sorting streams by kind would fail it. Each testName becomes part of a test's name and
// must be unique, in letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Containers, AvformatFixtureLayout,
    testing::Values(
        FixtureCase{
            "Mpeg1System",
            "mpeg1_system.mpg",
            kMpeg1Splitter,
            MEDIASUBTYPE_MPEG1System,
            false,
            {Video(MEDIASUBTYPE_MPEG1Payload, FORMAT_MPEGVideo, 64, 48), Audio(0x0050, 1, 44100)},
            0.331},
        FixtureCase{
            "Mpeg2Program",
            "mpeg2_program.mpg",
            kMpeg2Splitter,
            MEDIASUBTYPE_MPEG2_PROGRAM,
            false,
            {Video(MEDIASUBTYPE_MPEG2_VIDEO, FORMAT_MPEG2Video, 64, 48), Audio(0x2000, 2, 48000)},
            0.325},
        FixtureCase{
            "Mpeg2Transport",
            "mpeg2_transport.ts",
            kMpeg2Splitter,
            MEDIASUBTYPE_MPEG2_TRANSPORT,
            false,
            {Video(MEDIASUBTYPE_MPEG2_VIDEO, FORMAT_MPEG2Video, 64, 48), Audio(0x0050, 1, 48000)},
            0.330},
        FixtureCase{"Mp3",
                    "tone.mp3",
                    kMpeg1Splitter,
                    MEDIASUBTYPE_MPEG1Audio,
                    false,
                    {Audio(0x0055, 1, 44100)},
                    0.366},
        FixtureCase{"Mp2",
                    "tone.mp2",
                    kMpeg1Splitter,
                    MEDIASUBTYPE_MPEG1Audio,
                    false,
                    {Audio(0x0050, 1, 44100)},
                    0.340},
        FixtureCase{"Mp4IndexAtTheEnd",
                    "h264_aac.mp4",
                    u"MP4 Splitter",
                    GUID_NULL,
                    false,
                    {Video("avc1", FORMAT_VideoInfo2), Audio(0x00FF, 1, 8000)},
                    0.320},
        FixtureCase{"Matroska",
                    "h264_mp3.mkv",
                    kMatroskaSplitter,
                    GUID_NULL,
                    false,
                    {Video("H264", FORMAT_VideoInfo2), Audio(0x0055, 1, 44100)},
                    0.345},
        FixtureCase{"MatroskaWithRiffCodes",
                    "wmv2_wmav2.mkv",
                    kMatroskaSplitter,
                    GUID_NULL,
                    false,
                    {Video("WMV2", FORMAT_VideoInfo), Audio(0x0161, 1, 8000)},
                    0.384},
        FixtureCase{"WebM",
                    "vp9_opus.webm",
                    kMatroskaSplitter,
                    GUID_NULL,
                    false,
                    {Video("VP90", FORMAT_VideoInfo2), Audio(0x0000, 1, 48000)},
                    0.328},
        FixtureCase{"Ogg",
                    "theora_vorbis.ogg",
                    u"Ogg Splitter",
                    GUID_NULL,
                    false,
                    {Video("theo", FORMAT_VideoInfo2), Audio(0x566F, 1, 8000)},
                    0.320},
        FixtureCase{
            "Flac", "tone.flac", u"FLAC Parser", GUID_NULL, false, {Audio(0xF1AC, 1, 8000)}, 0.320},
        FixtureCase{"Asf",
                    "wmv2_wmav2.wmv",
                    u"WM ASF Reader",
                    MEDIASUBTYPE_Asf,
                    true,
                    {Video("WMV2", FORMAT_VideoInfo), Audio(0x0161, 1, 8000)},
                    0.384},
        FixtureCase{"FlvStreamsInTheirOrder",
                    "flv1_mp3.flv",
                    u"FLV Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0055, 1, 22050), Video("FLV1", FORMAT_VideoInfo2)},
                    0.370},
        FixtureCase{"SubtitlesAfterHevc",
                    "hevc_subtitles.mkv",
                    kMatroskaSplitter,
                    GUID_NULL,
                    false,
                    {Video(FourccGuid(Fourcc("HEVC")), FORMAT_VideoInfo2, 64, 64), Text()},
                    0.320},
        FixtureCase{"MatroskaWithoutItsTail",
                    "truncated_tail.mkv",
                    kMatroskaSplitter,
                    GUID_NULL,
                    false,
                    {Video("H264", FORMAT_VideoInfo2), Audio(0x0055, 1, 44100)},
                    0.345},
        FixtureCase{"Mpeg1VideoOfVariableBitRateByItsPictures",
                    "mpeg1_vbr.m1v",
                    kMpeg1Splitter,
                    MEDIASUBTYPE_MPEG1Video,
                    false,
                    {Video(MEDIASUBTYPE_MPEG1Payload, FORMAT_MPEGVideo, 64, 48)},
                    2.0},
        FixtureCase{"Mpeg2VideoByItsPictures",
                    "mpeg2_video.m2v",
                    kMpeg1Splitter,
                    MEDIASUBTYPE_MPEG1Video,
                    false,
                    {Video(MEDIASUBTYPE_MPEG2_VIDEO, FORMAT_MPEG2Video, 64, 48)},
                    0.32},
        FixtureCase{"H264AnnexBByItsPicturesAtItsParameterSetsRate",
                    "h264_annexb.h264",
                    u"H264 Splitter",
                    GUID_NULL,
                    false,
                    {Video("H264", FORMAT_VideoInfo2)},
                    0.5},
        FixtureCase{"Mpeg1VideoOfConstantBitRate",
                    "mpeg1_cbr.m1v",
                    kMpeg1Splitter,
                    MEDIASUBTYPE_MPEG1Video,
                    false,
                    {Video(MEDIASUBTYPE_MPEG1Payload, FORMAT_MPEGVideo, 64, 48)},
                    0.32},
        FixtureCase{"AdtsOfVariableBitRateByItsFrames",
                    "aac_vbr.aac",
                    u"AAC Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x00FF, 1, 22050)},
                    3.065},
        FixtureCase{"AdtsAfterAnId3Tag",
                    "aac_vbr_id3.aac",
                    u"AAC Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x00FF, 1, 22050)},
                    3.065},
        FixtureCase{"CafPcmByItsBytes",
                    "pcm_s16be.caf",
                    u"CAF Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0001, 1, 8000)},
                    0.32},
        FixtureCase{"W64PcmByItsBytes",
                    "pcm_s16le.w64",
                    u"W64 Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0001, 1, 8000)},
                    0.32},
        FixtureCase{"Iff8svxByItsBytes",
                    "tone.8svx",
                    u"IFF Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0000, 1, 8000)},
                    0.32},
        FixtureCase{"Iff16svByItsBytes",
                    "tone_16sv.iff",
                    u"IFF Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0000, 1, 8000)},
                    0.32},
        FixtureCase{"AmrByItsFrames",
                    "tone.amr",
                    u"AMR Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0038, 1, 8000)},
                    0.32},
        // The stream header's samples, not the whole packets that libavformat counts (0 s).
        FixtureCase{"Musepack8ByItsStreamHeadersSamples",
                    "tone.mpc",
                    u"MPC8 Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0000, 1, 44100)},
                    0.32},
        FixtureCase{"GsmInAiffByCommFrames",
                    "gsm.aifc",
                    u"AIFF Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0000, 1, 8000)},
                    0.32},
        FixtureCase{"AiffBigEndianPcm",
                    "pcm_s16be.aiff",
                    u"AIFF Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0001, 1, 8000)},
                    0.32},
        FixtureCase{"AiffcTwos",
                    "pcm_twos.aifc",
                    u"AIFF Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0001, 1, 8000)},
                    0.32},
        FixtureCase{"AiffcNone",
                    "pcm_none.aifc",
                    u"AIFF Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0001, 1, 8000)},
                    0.32},
        FixtureCase{"AiffcFloat",
                    "float.aifc",
                    u"AIFF Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0003, 1, 8000)},
                    0.32},
        FixtureCase{"AiffcAlaw",
                    "alaw.aifc",
                    u"AIFF Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0006, 1, 8000)},
                    0.32},
        FixtureCase{"AuBigEndianPcm",
                    "pcm_s16be.au",
                    u"AU Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0001, 1, 8000)},
                    0.32},
        FixtureCase{"AuMulaw",
                    "mulaw.au",
                    u"AU Splitter",
                    GUID_NULL,
                    false,
                    {Audio(0x0007, 1, 8000)},
                    0.32},
        FixtureCase{"Mpeg1SystemWithFewStampsToItsLastPicture",
                    "mpeg1_few_stamps.mpg",
                    kMpeg1Splitter,
                    MEDIASUBTYPE_MPEG1System,
                    false,
                    {Video(MEDIASUBTYPE_MPEG1Payload, FORMAT_MPEGVideo, 64, 48)},
                    2.0},
        FixtureCase{"Mp4VideoWithoutSizeAfterAudioAnalysedFurther",
                    "mp4v_late_video.mp4",
                    u"MP4 Splitter",
                    GUID_NULL,
                    false,
                    {Video("mp4v", FORMAT_VideoInfo2), Audio(0x00FF, 1, 8000)},
                    3.0},
        FixtureCase{"M2tsAacOfPrivateStreamTypeWithItsChannels",
                    "h264_aac.m2ts",
                    kMpeg2Splitter,
                    MEDIASUBTYPE_MPEG2_TRANSPORT,
                    false,
                    {Video("H264", FORMAT_VideoInfo2), Audio(0x00FF, 2, 48000)},
                    0.341},
        FixtureCase{"DvPictureSizeFromItsDifHeader",
                    "dv_pcm.dv",
                    u"DV Splitter",
                    GUID_NULL,
                    false,
                    {Video(FourccGuid(Fourcc("dvsd")), FORMAT_VideoInfo2, 720, 576),
                     Audio(0x0001, 2, 48000)},
                    0.04},
        FixtureCase{"TransportRegistrationIsNoCodecCode",
                    "h264_hdmv.ts",
                    kMpeg2Splitter,
                    MEDIASUBTYPE_MPEG2_TRANSPORT,
                    false,
                    {Video("H264", FORMAT_VideoInfo2)},
                    0.32}),
    [](const testing::TestParamInfo<FixtureCase>& info) { return info.param.testName; });

// Both MPEG tests below look for these bytes at the very start of the stored header, so a header
// kept without its start code, or with other bytes before it, fails.
constexpr BYTE kSequenceHeaderCode[] = {0x00, 0x00, 0x01, 0xB3};

// Reads a file that holds one MPEG video stream first and returns that stream.
StreamLayout FirstStreamOf(const char* file) {
  // Failures are only recorded here, as the function returns a value. With no streams the caller
  // gets an empty StreamLayout, because front() on an empty vector is undefined.
  ContainerLayout layout{};
  EXPECT_EQ(ReadLayoutCleanly(FixturePath(file), layout), S_OK);
  if (layout.streams.empty()) return {};
  return layout.streams.front();
}

TEST(AvformatMpegVideo, Mpeg1InfoCarriesTheSequenceHeader) {
  const StreamLayout video = FirstStreamOf("mpeg1_system.mpg");
  const auto info = FormatAs<MPEG1VIDEOINFO>(video);
  // The offset of the array, not the size of the structure, marks where the header starts. The
  // structure declares a one-element array and is padded after it, so its size is larger than the
  // 96 bytes that come before the header.
  constexpr std::size_t kHeaderAt = offsetof(MPEG1VIDEOINFO, bSequenceHeader);
  // This and the size check after it make sure that the block holds at least four bytes from
  // kHeaderAt on, so memcmp cannot read past its end. Both therefore have to be ASSERTs.
  ASSERT_GE(info.cbSequenceHeader, sizeof(kSequenceHeaderCode));
  ASSERT_EQ(video.format.size(), kHeaderAt + info.cbSequenceHeader);
  EXPECT_EQ(std::memcmp(video.format.data() + kHeaderAt, kSequenceHeaderCode,
                        sizeof(kSequenceHeaderCode)),
            0);
}

TEST(AvformatMpegVideo, Mpeg2InfoCarriesTheSequenceHeaderProfileAndLevel) {
  // These are the numbers of DirectShow's AM_MPEG2Profile and AM_MPEG2Level, not the codes in the
  // stream, where main profile is 4 and main level is 8. A reader that copied the stream's codes
  // unchanged would fail.
  constexpr DWORD kMainProfile = 2;
  constexpr DWORD kMainLevel = 2;
  const StreamLayout video = FirstStreamOf("mpeg2_program.mpg");
  const auto info = FormatAs<MPEG2VIDEOINFO>(video);
  // The array's elements are DWORDs, but this offset and cbSequenceHeader both count bytes.
  constexpr std::size_t kHeaderAt = offsetof(MPEG2VIDEOINFO, dwSequenceHeader);
  EXPECT_EQ(info.dwProfile, kMainProfile);
  EXPECT_EQ(info.dwLevel, kMainLevel);
  // The ratio is that of the displayed picture, which agrees with square pixels here: 64 by 48
  // reduces to 4 by 3. The fields exist because hdr is a VIDEOINFOHEADER2; the header in
  // MPEG1VIDEOINFO has none.
  EXPECT_EQ(info.hdr.dwPictAspectRatioX, 4u);
  EXPECT_EQ(info.hdr.dwPictAspectRatioY, 3u);
  ASSERT_GE(info.cbSequenceHeader, sizeof(kSequenceHeaderCode));
  // The block must end with the header's last byte, without rounding up to whole DWORDs: a header
  // of 22 bytes takes 22 bytes after kHeaderAt, not 24.
  ASSERT_EQ(video.format.size(), kHeaderAt + info.cbSequenceHeader);
  EXPECT_EQ(std::memcmp(video.format.data() + kHeaderAt, kSequenceHeaderCode,
                        sizeof(kSequenceHeaderCode)),
            0);
}

}  // namespace
}  // namespace tarvelo::test
