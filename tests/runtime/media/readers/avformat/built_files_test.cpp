// Files built here, a few frames or a few kilobytes each (the long ones sparse, so that they
// take no room): facts that a header or the frames' regular structure states, read without
// decoding and without reading more of the file than they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "runtime/media/readers/avformat/duration.h"
#include "runtime/media/readers/avformat/input_file.h"
#include "runtime/media/readers/common/file_byte_source.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/format_block_view.h"
#include "tests/support/readers/guid_printer.h"

extern "C" {
#include <libavutil/crc.h>
}

namespace tarvelo::test {
namespace {

namespace fs = std::filesystem;
using mediaplatform::ContainerLayout;
using mediaplatform::FileByteSource;
using mediaplatform::avformat::ContainerDuration;
using mediaplatform::avformat::InputFile;
using mediaplatform::avformat::kReadBudgetBytes;
using mediaplatform::avformat::OpenInputFile;

constexpr double kSecondsTolerance = 0.001;
// Longer than the read budget.
constexpr std::uintmax_t kLongFileBytes = std::uintmax_t{kReadBudgetBytes} + (8 << 20);

// Raw DV: frames of DIF blocks of 80 bytes, each frame starting with the header block whose
// DSF bit tells the system (0: 525 lines, 10 sequences; 1: 625 lines, 12), with nothing but
// zeros in its other blocks (no audio, a video source pack of type 0).
struct DvCase {
  const char* testName;
  bool dsf;
  std::size_t frameBytes;
  LONG width;
  LONG height;
  double seconds;  // two frames
};

void PrintTo(const DvCase& c, std::ostream* out) { *out << c.testName; }

// The audio source pack of a frame's auxiliary data (in the fourth audio block of the first
// sequence): its type, then the byte with the channel pairs (bits 0 to 4: 0 two channels) and
// the byte with the rate (bits 3 to 5: 0 48 kHz, 2 32 kHz) and the quantisation (bits 0 to 2:
// 0 16-bit linear, 1 12-bit nonlinear, which at 32 kHz carries two pairs).
// A video source type of 0x18 (in the video source pack of the fifth block) makes a 720-line
// system, whose frames come in halves that carry the audio of channel pairs 0 and 1 (the FSC
// bits of the header's second byte set) and 2 and 3 (clear) in turn.
struct DvAudioSource {
  BYTE channelPairs = 0;
  BYTE rateAndQuantisation = 0;
  BYTE videoSourceType = 0;
};
constexpr std::size_t kDvAudioSourceAt = 80 * 6 + 80 * 16 * 3 + 3;
constexpr BYTE kDvAudioSourcePack = 0x50;
constexpr std::size_t kDvVideoSourceTypeAt = 80 * 5 + 48 + 3;

Bytes DvFrames(bool dsf, std::size_t frameBytes, int frames,
               std::optional<DvAudioSource> audio = std::nullopt) {
  Bytes file;
  for (int i = 0; i < frames; ++i) {
    Bytes frame = Filler(frameBytes);
    frame[0] = 0x1F;  // the header section of sequence 0
    frame[1] = static_cast<BYTE>(audio && audio->videoSourceType != 0 && i % 2 == 1 ? 0x03 : 0x07);
    frame[2] = 0x00;
    frame[3] = static_cast<BYTE>(dsf ? 0xBF : 0x3F);
    if (audio) {
      frame[kDvVideoSourceTypeAt] = audio->videoSourceType;
      frame[kDvAudioSourceAt] = kDvAudioSourcePack;
      frame[kDvAudioSourceAt + 3] = audio->channelPairs;
      frame[kDvAudioSourceAt + 4] = audio->rateAndQuantisation;
    }
    file.insert(file.end(), frame.begin(), frame.end());
  }
  return file;
}

class AvformatBuiltDv : public testing::TestWithParam<DvCase> {};

TEST_P(AvformatBuiltDv, PictureSizeIsTheSystemOfTheDifHeader) {
  const DvCase& c = GetParam();
  const ScratchFolder folder;
  const auto file = folder.Write("frames.dv", DvFrames(c.dsf, c.frameBytes, 2));
  ContainerLayout layout{};
  ASSERT_EQ(ReadLayoutCleanly(file.string(), layout), S_OK);
  EXPECT_EQ(layout.splitterName, u"DV Splitter");
  ASSERT_EQ(layout.streams.size(), 1u);
  EXPECT_EQ(layout.streams[0].majortype, MEDIATYPE_Video);
  const BITMAPINFOHEADER bitmap = BitmapOf(layout.streams[0]);
  EXPECT_EQ(bitmap.biWidth, c.width);
  EXPECT_EQ(bitmap.biHeight, c.height);
  ASSERT_TRUE(layout.duration.has_value());
  EXPECT_NEAR(static_cast<double>(*layout.duration) / 1e7, c.seconds, kSecondsTolerance);
}

INSTANTIATE_TEST_SUITE_P(Systems, AvformatBuiltDv,
                         testing::Values(DvCase{"Lines525", false, 120'000, 720, 480, 2 / 29.97},
                                         DvCase{"Lines625", true, 144'000, 720, 576, 2 / 25.0}),
                         [](const testing::TestParamInfo<DvCase>& info) {
                           return info.param.testName;
                         });

// Reads the file through the library's entry point and checks its duration; then reads it
// again with the reader's internals and checks whether the budget stopped a read, and that
// opening it read at most `mostBytes`.
void ExpectTimedWithinTheBudget(const fs::path& file, double seconds, double tolerance,
                                bool budgetSpent, std::int64_t mostBytes = kReadBudgetBytes) {
  ContainerLayout layout{};
  ASSERT_EQ(ReadLayoutCleanly(file.string(), layout), S_OK);
  ASSERT_TRUE(layout.duration.has_value());
  EXPECT_NEAR(static_cast<double>(*layout.duration) / 1e7, seconds, tolerance);

  av_log_set_level(AV_LOG_QUIET);
  FileByteSource source;
  ASSERT_EQ(source.Open(file.string()), S_OK);
  InputFile input;
  ASSERT_EQ(OpenInputFile(source.Descriptor(), input), S_OK);
  EXPECT_TRUE(ContainerDuration(input).has_value());
  EXPECT_EQ(input.reader.budgetSpent, budgetSpent);
  EXPECT_LE(input.reader.bytesRead, mostBytes);
}

// Raw DV with audio: the demuxer makes its audio streams from the first frame's audio source
// pack, and the analysis ends after that frame, whatever the file holds after it (here more
// frames than the analysis would read without its bound), with the facts of every stream.
struct DvAudioCase {
  const char* testName;
  bool dsf;
  std::size_t frameBytes;
  LONG width;
  DvAudioSource source;
  std::size_t audioStreams;  // of two channels each
  DWORD rate;
  double seconds;
};

void PrintTo(const DvAudioCase& c, std::ostream* out) { *out << c.testName; }

constexpr int kDvAudioFrames = 12;

class AvformatBuiltDvAudio : public testing::TestWithParam<DvAudioCase> {};

TEST_P(AvformatBuiltDvAudio, IsTheFirstFramesReadingNoFurther) {
  const DvAudioCase& c = GetParam();
  const ScratchFolder folder;
  const auto file =
      folder.Write("frames.dv", DvFrames(c.dsf, c.frameBytes, kDvAudioFrames, c.source));
  ContainerLayout layout{};
  ASSERT_EQ(ReadLayoutCleanly(file.string(), layout), S_OK);
  ASSERT_EQ(layout.streams.size(), 1 + c.audioStreams);
  EXPECT_EQ(BitmapOf(layout.streams[0]).biWidth, c.width);
  for (std::size_t i = 1; i < layout.streams.size(); ++i) {
    ASSERT_EQ(layout.streams[i].majortype, MEDIATYPE_Audio);
    const auto wave = FormatAs<WAVEFORMATEX>(layout.streams[i]);
    EXPECT_EQ(wave.nChannels, 2);
    EXPECT_EQ(wave.nSamplesPerSec, c.rate);
    EXPECT_EQ(wave.wBitsPerSample, 16);
  }
  // The packets of the frames that carry every stream's audio, the next frame's video packet
  // and what the probe read before them.
  ExpectTimedWithinTheBudget(file, c.seconds, kSecondsTolerance, false,
                             static_cast<std::int64_t>(4 * c.frameBytes));
}

INSTANTIATE_TEST_SUITE_P(Systems, AvformatBuiltDvAudio,
                         testing::Values(DvAudioCase{"Lines625Stereo48kHz",
                                                     true,
                                                     144'000,
                                                     720,
                                                     {0x00, 0x00},
                                                     1,
                                                     48'000,
                                                     kDvAudioFrames / 25.0},
                                         DvAudioCase{"Lines525TwoPairs32kHz",
                                                     false,
                                                     120'000,
                                                     720,
                                                     {0x00, 0x11},
                                                     2,
                                                     32'000,
                                                     kDvAudioFrames / 29.97},
                                         DvAudioCase{"Lines720FourPairsInTwoHalves",
                                                     true,
                                                     288'000,
                                                     960,
                                                     {0x03, 0x00, 0x18},
                                                     4,
                                                     48'000,
                                                     kDvAudioFrames / 50.0}),
                         [](const testing::TestParamInfo<DvAudioCase>& info) {
                           return info.param.testName;
                         });

// A file longer than the read budget whose duration its header or its regular structure
// states: the probe reads no packets to measure what it cannot read to the end. Its body is
// 2 MiB of whole files or frames one after another, more than the stream analysis reads; a run
// of zeros that takes no room on disk lengthens it, and a last copy ends it, so that it ends as
// its kind of file ends.
struct LongFileCase {
  const char* testName;
  std::function<Bytes()> unit;
  double seconds;
  double tolerance = kSecondsTolerance;
};

void PrintTo(const LongFileCase& c, std::ostream* out) { *out << c.testName; }

constexpr std::size_t kBodyBytes = 2 << 20;

Bytes FixtureBytes(const char* name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path WriteLongFile(const ScratchFolder& folder, const Bytes& unit) {
  Bytes body;
  while (body.size() < kBodyBytes) body.insert(body.end(), unit.begin(), unit.end());
  const fs::path file = folder.Write("long", body);
  fs::resize_file(file, kLongFileBytes - unit.size());
  std::ofstream(file, std::ios::binary | std::ios::app)
      .write(reinterpret_cast<const char*>(unit.data()), static_cast<std::streamsize>(unit.size()));
  return file;
}

class AvformatLongFile : public testing::TestWithParam<LongFileCase> {};

TEST_P(AvformatLongFile, IsTimedWithoutMeasuringWhatTheBudgetCannotCover) {
  const LongFileCase& c = GetParam();
  const ScratchFolder folder;
  ExpectTimedWithinTheBudget(WriteLongFile(folder, c.unit()), c.seconds, c.tolerance, false);
}

double LongFileSeconds(double bytesPerSecond) {
  return static_cast<double>(kLongFileBytes) / bytesPerSecond;
}

// A long file of copies of a fixture of `seconds`, timed by the pictures of its first copies:
// as many seconds for each of its bytes. The first span ends at a picture that starts a group
// of pictures, within 0.1% of the copies' rate.
LongFileCase ExtrapolatedCase(const char* testName, const char* fixture, double seconds) {
  const auto unitBytes = static_cast<double>(FixtureBytes(fixture).size());
  const double longSeconds = LongFileSeconds(unitBytes / seconds);
  return {testName, [fixture] { return FixtureBytes(fixture); }, longSeconds, longSeconds / 1000};
}

INSTANTIATE_TEST_SUITE_P(
    Lengthened, AvformatLongFile,
    testing::Values(
        // 200 kbit/s as the sequence header states.
        LongFileCase{"Mpeg1VideoByItsSequenceHeadersBitRate",
                     [] { return FixtureBytes("mpeg1_cbr.m1v"); }, LongFileSeconds(25'000)},
        // Every copy stamps its packets from the start again: libavformat's time from the first
        // stamp to the last.
        LongFileCase{"ProgramStreamByItsTimeStamps",
                     [] { return FixtureBytes("mpeg1_system.mpg"); }, 0.287356},
        // Its whole frames of 144,000 bytes, each 40 ms.
        LongFileCase{"DvByItsSystemsFrameSize", [] { return DvFrames(true, 144'000, 1); },
                     static_cast<double>(kLongFileBytes / 144'000) * 0.04},
        // Pictures without a rate of the stream's to time them by: the variable-rate marker,
        // an MPEG-2 sequence header without a bit rate, H.264 whose parameter set states 30
        // pictures a second.
        ExtrapolatedCase("Mpeg1VideoOfTheVariableRateMarkerByItsFirstPictures", "mpeg1_vbr.m1v",
                         2.0),
        ExtrapolatedCase("Mpeg2VideoByItsFirstPictures", "mpeg2_video.m2v", 0.32),
        ExtrapolatedCase("H264AnnexBByItsFirstPictures", "h264_annexb.h264", 0.5)),
    [](const testing::TestParamInfo<LongFileCase>& info) { return info.param.testName; });

// AMR storage format: the magic, then frames of 20 ms, each a header byte whose bits 3 to 6
// give its mode and the mode's size. A run of zeros is frames of mode 0 (13 bytes).
struct AmrCase {
  const char* testName;
  const char* magic;
  std::vector<BYTE> headers;  // the frames' header bytes, repeated for `frames` frames
  int frames;
  bool lengthened;  // by zeros, to more than the read budget
  double seconds;
  double tolerance;
  bool budgetEndsTheWalk;
};

void PrintTo(const AmrCase& c, std::ostream* out) { *out << c.testName; }

// The bytes of a frame of each mode that the cases use, by its header byte.
std::size_t AmrFrameBytes(BYTE header) {
  switch (header) {
    case 0x04:  // AMR-NB 4.75 kbit/s
      return 13;
    case 0x3C:  // AMR-NB 12.2 kbit/s
      return 32;
    case 0x44:  // AMR-WB 23.85 kbit/s
      return 61;
    default:
      ADD_FAILURE() << "no frame size for header " << int{header};
      return 1;
  }
}

fs::path WriteAmr(const ScratchFolder& folder, const AmrCase& c) {
  Bytes file = Text(c.magic);
  for (int i = 0; i < c.frames; ++i) {
    const BYTE header = c.headers[static_cast<std::size_t>(i) % c.headers.size()];
    file.push_back(header);
    const Bytes speech = Filler(AmrFrameBytes(header) - 1, 0x5A);
    file.insert(file.end(), speech.begin(), speech.end());
  }
  const fs::path path = folder.Write("speech.amr", file);
  if (c.lengthened) fs::resize_file(path, kLongFileBytes);
  return path;
}

class AvformatBuiltAmr : public testing::TestWithParam<AmrCase> {};

TEST_P(AvformatBuiltAmr, IsTimedByItsFramesHeaders) {
  const AmrCase& c = GetParam();
  const ScratchFolder folder;
  ExpectTimedWithinTheBudget(WriteAmr(folder, c), c.seconds, c.tolerance, c.budgetEndsTheWalk);
}

// The frames of the lengthened files: those written, then the zeros' frames of 13 bytes.
double LengthenedAmrSeconds(std::size_t magicAndFramesBytes, int frames) {
  const auto zeroFrames = (kLongFileBytes - magicAndFramesBytes) / 13;
  return (static_cast<double>(frames) + static_cast<double>(zeroFrames)) * 0.02;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, AvformatBuiltAmr,
    testing::Values(
        AmrCase{
            "NarrowbandOfOneMode", "#!AMR\n", {0x3C}, 300, false, 6.0, kSecondsTolerance, false},
        AmrCase{
            "WidebandOfOneMode", "#!AMR-WB\n", {0x44}, 300, false, 6.0, kSecondsTolerance, false},
        AmrCase{"NarrowbandOfModesThatVary",
                "#!AMR\n",
                {0x3C, 0x04},
                401,
                false,
                8.02,
                kSecondsTolerance,
                false},
        AmrCase{"OneModeLongerThanTheBudgetByItsBytes",
                "#!AMR\n",
                {0x04},
                300,
                true,
                LengthenedAmrSeconds(6 + 300 * 13, 300),
                kSecondsTolerance,
                false},
        // Extrapolated from the frames that the budget lets the walk read, whose first, longer
        // frames weigh for the whole file: within 2 s of the 18 hours that it lasts.
        AmrCase{"ModesThatVaryLongerThanTheBudgetExtrapolated",
                "#!AMR\n",
                {0x3C, 0x04},
                400,
                true,
                LengthenedAmrSeconds(6 + 200 * 32 + 200 * 13, 400),
                2.0,
                true}),
    [](const testing::TestParamInfo<AmrCase>& info) { return info.param.testName; });

// The elementary H.264 stream of h264_annexb.h264 (64x48) with its sequence parameter set cut
// after the flag that opens its VUI: the platform cannot read that set, the decoder reads it as
// far as it goes. The probe then leaves the size to the decoder.
Bytes WithSequenceCutInItsVui(Bytes stream) {
  const Bytes sequenceStart = {0x00, 0x00, 0x00, 0x01, 0x67};
  const Bytes nextStart = {0x00, 0x00, 0x00, 0x01};
  // Baseline, 4x3 macroblocks, frame macroblocks only, no cropping, VUI present (the last bit
  // but two of the last byte), ending there.
  const Bytes cut = {0x42, 0xC0, 0x0A, 0xDA, 0x11, 0xEC};
  const auto at = std::ranges::search(stream, sequenceStart);
  EXPECT_FALSE(at.empty());
  if (at.empty()) return stream;
  const auto from = at.end();
  const auto to = std::ranges::search(from, stream.end(), nextStart.begin(), nextStart.end());
  const auto place = stream.erase(from, to.begin());
  stream.insert(place, cut.begin(), cut.end());
  return stream;
}

TEST(AvformatBuiltH264, SequenceThatCannotBeReadLeavesTheSizeToTheDecoder) {
  const ScratchFolder folder;
  const auto file =
      folder.Write("cut.h264", WithSequenceCutInItsVui(FixtureBytes("h264_annexb.h264")));
  ContainerLayout layout{};
  ASSERT_EQ(ReadLayoutCleanly(file.string(), layout), S_OK);
  ASSERT_EQ(layout.streams.size(), 1u);
  const BITMAPINFOHEADER bitmap = BitmapOf(layout.streams[0]);
  EXPECT_EQ(bitmap.biWidth, 64);
  EXPECT_EQ(bitmap.biHeight, 48);
}

constexpr std::uint64_t kMainStartcode = 0x4E4D7A561F5F04ADULL;
constexpr std::uint64_t kStreamStartcode = 0x4E5311405BF2F9DBULL;
constexpr std::uint64_t kSyncpointStartcode = 0x4E4BE4ADEECA4569ULL;
constexpr std::uint64_t kIndexStartcode = 0x4E58DD672F23E64EULL;
constexpr std::uint64_t kLongestUncheckedPacket = 4096;
// More syncpoints than the demuxer's buffer holds: each one byte, as a distance of 16 bytes.
constexpr std::size_t kSyncpoints = 256 << 10;

// NUT's variable-length numbers: seven bits a byte, most significant first.
Bytes Number(std::uint64_t value) {
  Bytes bytes{static_cast<BYTE>(value & 0x7F)};
  while (value >>= 7) bytes.insert(bytes.begin(), static_cast<BYTE>(0x80 | (value & 0x7F)));
  return bytes;
}

// libavutil keeps this big-endian code's value in the order of its bytes in the file.
Bytes Checksum(const Bytes& bytes) {
  return Le32(av_crc(av_crc_get_table(AV_CRC_32_IEEE), 0, bytes.data(), bytes.size()));
}

// A packet: its startcode, the length of what follows it (with a checksum of the header for a
// long one), its body and the body's checksum.
Bytes Packet(std::uint64_t startcode, const Bytes& body) {
  const Bytes header = Join({Be64(startcode), Number(body.size() + 4)});
  const Bytes headerChecksum =
      body.size() + 4 > kLongestUncheckedPacket ? Checksum(header) : Bytes{};
  return Join({header, headerChecksum, body, Checksum(body)});
}

struct TimeBase {
  std::uint32_t num;
  std::uint32_t den;
};

// The main header of version 3 with one stream and one frame code for every byte.
Bytes MainHeader(const std::vector<TimeBase>& timeBases) {
  Bytes body = Join({Number(3), Number(1), Number(32768), Number(timeBases.size())});
  for (const TimeBase& base : timeBases) {
    body = Join({body, Number(base.num), Number(base.den)});
  }
  // Flags, six fields (pts delta 0, size multiplier 1, stream 0, size 0, no reserved bytes)
  // and a count of 255: every code but 'N'.
  body = Join({body, Number(0), Number(6), Number(0), Number(1), Number(0), Number(0), Number(0),
               Number(255)});
  return Packet(kMainStartcode, body);
}

// Mono 16-bit PCM at 8 kHz, in the first time base.
Bytes StreamHeader() {
  return Packet(kStreamStartcode, Join({Number(0), Number(1), Number(4), Text("PSD"), Bytes{16},
                                        Number(0), Number(0), Number(8000), Number(0), Number(0),
                                        Number(0), Number(8000), Number(1), Number(1)}));
}

// The index: the largest time stamp (coded with its time base's number), then the syncpoints,
// and what follows them ends early; the file's last twelve bytes give the index's distance from
// the end.
Bytes IndexAndTrailer(std::uint64_t codedStamp) {
  const Bytes index = Packet(
      kIndexStartcode, Join({Number(codedStamp), Number(kSyncpoints), Filler(kSyncpoints, 0x01)}));
  return Join({index, Be64(index.size() + 12), Filler(4)});
}

Bytes NutFile(const std::vector<TimeBase>& timeBases, std::uint64_t codedStamp) {
  const Bytes frame = Join({Be64(kSyncpointStartcode), Number(3), Number(0), Number(0), Filler(4)});
  return Join({Text("nut/multimedia container"), Bytes{0}, MainHeader(timeBases), StreamHeader(),
               frame, Filler(2048), IndexAndTrailer(codedStamp)});
}

struct IndexCase {
  const char* testName;
  std::vector<TimeBase> timeBases;
  std::uint64_t codedStamp;
  double seconds;
};

void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.testName; }

// NUT files of one PCM stream whose index at the end lists many syncpoints: the probe times
// the file by the largest time stamp that heads the index and reads no further into it.
class AvformatNutIndex : public testing::TestWithParam<IndexCase> {};

TEST_P(AvformatNutIndex, TimesTheFileByTheIndexsHeadAlone) {
  const IndexCase& c = GetParam();
  const ScratchFolder folder;
  const auto file = folder.Write("indexed.nut", NutFile(c.timeBases, c.codedStamp));
  ExpectTimedWithinTheBudget(file, c.seconds, kSecondsTolerance, false,
                             static_cast<std::int64_t>(kSyncpoints) - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Indexed, AvformatNutIndex,
    testing::Values(
        // 24,000 samples at 8 kHz, in the first and only time base.
        IndexCase{"InItsOnlyTimeBase", {{1, 8000}}, 24'000 * 1, 3.0},
        // 90 ticks of 1/25 s, coded as 90 * 2 + 1 for the second of two time bases.
        IndexCase{"InTheTimeBaseItsRemainderNames", {{1, 8000}, {1, 25}}, 90 * 2 + 1, 3.6}),
    [](const testing::TestParamInfo<IndexCase>& info) { return info.param.testName; });

// Creative Voice: the magic, the offset of the first block, the version and its check, then
// blocks of a type byte and a 24-bit size; 8-bit PCM at 8,000 samples a second (a time
// constant of 131).
constexpr double kVocSamplesPerSecond = 8000;

Bytes VocHeader() {
  return Join({Text("Creative Voice File\x1A"), Le16(26), Le16(0x010A), Le16(0x1129)});
}

Bytes VocBlock(BYTE type, std::uint32_t size, const Bytes& parameters = {}) {
  return Join({Bytes{type, static_cast<BYTE>(size), static_cast<BYTE>(size >> 8),
                     static_cast<BYTE>(size >> 16)},
               parameters});
}

const Bytes kVocSoundParameters = {131, 0};  // the time constant, 8-bit PCM

struct VocCase {
  const char* testName;
  std::function<fs::path(const ScratchFolder&)> write;
  double seconds;
  double tolerance = kSecondsTolerance;
};

void PrintTo(const VocCase& c, std::ostream* out) { *out << c.testName; }

class AvformatBuiltVoc : public testing::TestWithParam<VocCase> {};

TEST_P(AvformatBuiltVoc, PcmIsTimedByItsSoundBlocksSizes) {
  const VocCase& c = GetParam();
  const ScratchFolder folder;
  ExpectTimedWithinTheBudget(c.write(folder), c.seconds, c.tolerance, false);
}

// Sound data of the first and of the new format, sound continued, and blocks of no samples
// (silence, text) that the demuxer passes over; nothing after the terminator counts.
fs::path WriteVocOfEveryBlock(const ScratchFolder& folder) {
  const Bytes newFormat = Join({Le32(8000), Bytes{8, 1}, Le16(0), Le32(0)});
  return folder.Write(
      "blocks.voc", Join({VocHeader(), VocBlock(1, 2 + 800, kVocSoundParameters), Filler(800, 0x80),
                          VocBlock(3, 3, {0xFF, 0x0F, 131}), VocBlock(9, 12 + 400, newFormat),
                          Filler(400, 0x80), VocBlock(5, 3, Text("hi")), Filler(1),
                          VocBlock(2, 800), Filler(800, 0x80), Bytes{0}, Filler(4000, 0x80)}));
}

// A block of size 0 that runs to the end of a file longer than the read budget.
fs::path WriteVocOfOneOpenBlock(const ScratchFolder& folder) {
  const fs::path file =
      folder.Write("open.voc", Join({VocHeader(), VocBlock(1, 0, kVocSoundParameters)}));
  fs::resize_file(file, kLongFileBytes);
  return file;
}

// Blocks of 80,000 samples, more than the walk reads, that end beyond the read budget: only
// their headers are written, the samples are holes. The first blocks stand for the rest, the
// first one's parameters with them: within 0.01 s.
constexpr std::uint32_t kLongVocBlockSamples = 80'000;
constexpr int kLongVocBlocks = 600;
constexpr double kLongVocSeconds = kLongVocBlocks * kLongVocBlockSamples / kVocSamplesPerSecond;

fs::path WriteVocOfManyBlocks(const ScratchFolder& folder) {
  const fs::path file = folder.Write(
      "many.voc", Join({VocHeader(), VocBlock(1, 2 + kLongVocBlockSamples, kVocSoundParameters)}));
  std::ofstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  std::streamoff at = 26 + 4 + 2 + kLongVocBlockSamples;
  const auto put = [&out, &at](const Bytes& bytes) {
    out.seekp(at);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  };
  for (int i = 1; i < kLongVocBlocks; ++i, at += 4 + kLongVocBlockSamples)
    put(VocBlock(2, kLongVocBlockSamples));
  put(Bytes{0});
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, AvformatBuiltVoc,
    testing::Values(VocCase{"OfEveryKind", WriteVocOfEveryBlock, 2000 / kVocSamplesPerSecond},
                    VocCase{
                        "OfSizeZeroToTheEndOfALongFile", WriteVocOfOneOpenBlock,
                        static_cast<double>(kLongFileBytes - 26 - 4 - 2) / kVocSamplesPerSecond},
                    VocCase{"ManyLongerThanTheBudgetByTheFirstOnes", WriteVocOfManyBlocks,
                            kLongVocSeconds, 0.01}),
    [](const testing::TestParamInfo<VocCase>& info) { return info.param.testName; });

}  // namespace
}  // namespace tarvelo::test
