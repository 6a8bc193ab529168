// Checks the duration the readers take from AVI and WAV headers built in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/media/readers/riff/riff_layout.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/riff_builder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::ReadRiffLayout;

// One row of the duration tables. The rows are aggregates, so a row that leaves out fileSize gets
// 0 and is read at the size of the bytes it builds.
struct DurationCase {
  // Also serves as the suffix of the test's name, so it must be unique within its suite and a
  // valid googletest parameter name, without spaces or punctuation.
  const char* name;
  // A plain function pointer, so the tables' lambdas capture nothing and are turned into pointers
  // with a unary plus. The file is built when the test runs, not when the table is.
  Bytes (*make)();
  // In units of 100 ns, so 10'000'000 is one second. An empty value means that the headers give no
  // duration, which is not the same as a duration of 0, as the EmptyData row shows.
  std::optional<REFERENCE_TIME> duration;
  std::uint64_t fileSize = 0;  // when not 0, the file's size; make() gives its first bytes
};

// Names the row in test listings.
void PrintTo(const DurationCase& row, std::ostream* out) { *out << row.name; }

// The fixture holds no state. It lets the AVI, WAV and RF64 tables below all run through the one
// test body.
class HeaderDuration : public testing::TestWithParam<DurationCase> {};

// Builds the row's file, reads its layout and compares only the duration. A row that expects no
// duration still expects S_OK: a length that is unknown or does not fit does not make the file
// unreadable.
TEST_P(HeaderDuration, ComesFromTheHeaders) {
  Bytes bytes = GetParam().make();
  // Must be taken before the bytes are moved into the source on the next line, because
  // bytes.size() can't be relied on after that. A row's fileSize lets a few header bytes stand for
  // a file of many GiB without allocating it.
  const std::uint64_t size = GetParam().fileSize != 0 ? GetParam().fileSize : bytes.size();
  MemorySource file(std::move(bytes), size);
  ContainerLayout layout;
  // Stops the test on failure, since the duration is only worth comparing in a layout that was
  // read.
  ASSERT_EQ(ReadRiffLayout(file, layout), S_OK);
  // Compares optionals, so a value where none is expected fails, and so does an empty one where 0
  // is expected.
  EXPECT_EQ(layout.duration, GetParam().duration);
  EXPECT_TRUE(file.ReadsStayedInside());
}

// Only the stream header matters to these rows, so the bitmap format keeps its defaults.
Bytes VideoOf(const StreamHeaderFields& header) { return StreamList(header, BitmapInfo({})); }

// An AVI whose avih gives 100 ms frames and the frame count.
Bytes AviWithMainHeader(std::uint32_t totalFrames, const Bytes& streamList) {
  // The avih frame time is in microseconds: 100000 is 100 ms, so 3 frames last 300 ms, or
  // 3'000'000 units. A frame count of 0 leaves the main header with no duration to give.
  return Riff("AVI ", {List("hdrl", {Chunk("avih", MainHeader(100000, totalFrames)), streamList})});
}

// A WAV with a fact chunk between the format and the data.
Bytes WaveWithFactOf(const Bytes& format, std::uint32_t samples, std::size_t dataSize) {
  // The fact count and the data size are set independently, so a row can make them agree, differ
  // by part of a block, or contradict each other.
  return Riff("WAVE", {Chunk("fmt ", format), Chunk("fact", Le32(samples)),
                       Chunk("data", Filler(dataSize))});
}
Bytes WaveWithFact(const WaveFields& format, std::uint32_t samples, std::size_t dataSize) {
  // Writes the format with WaveFormatEx, without extra bytes. Formats that need extra bytes are
  // built by the caller and go to WaveWithFactOf directly.
  return WaveWithFactOf(WaveFormatEx(format), samples, dataSize);
}

// Sets the size in the header of the chunk with the given code.
Bytes WithChunkSize(Bytes file, std::string_view code, std::uint32_t size) {
  // The RIFF chunk opens the file, so its size is at byte 4. Any other chunk's size follows its
  // four-character code, hence the 4 added to the offset. Only the declared size changes; the
  // bytes of the file stay as they were.
  PatchLe32(file, code == "RIFF" ? 4 : OffsetOf(file, code) + 4, size);
  return file;
}

// An RF64 WAV whose chunks before the format and data chunks are the given ones, with the
// ds64 table (and the table length it states) given; its data lasts 1 s.
Bytes Rf64After(const Bytes& before, std::vector<TableSize> table,
                std::optional<std::uint32_t> tableLength = std::nullopt) {
  // The data chunk declares 0xFFFFFFFF, which sends the reader to the ds64 for the size, here
  // 3200. At the default format's 32,000 bytes a second that is 0.1 s, or 1'000'000 units. The
  // reader reaches the format only if it steps over the chunks in before correctly, so a wrong
  // step loses the duration.
  return WideRiff(
      "RF64", {.data = 3200, .table = std::move(table), .tableLength = tableLength},
      {before, Chunk("fmt ", WaveFormat({})), ChunkDeclaring("data", 0xFFFFFFFF, Filler(3200))});
}

// A WAV cut to its first bytes: its data chunk still declares what the writer meant to write.
Bytes CutTo(Bytes file, std::size_t dataPresent) {
  // The 8 is the data chunk's own code and size, so exactly dataPresent bytes of its body remain.
  // The RIFF, fact and data values are not adjusted, and dataPresent should not exceed the body's
  // length, as resize would then add bytes.
  file.resize(OffsetOf(file, "data") + 8 + dataPresent);
  return file;
}

// 32-bit float mono at 8 kHz, and the same as WAVE_FORMAT_EXTENSIBLE.
constexpr WaveFields kFloatMono = {
    .tag = 3, .channels = 1, .avgBytesPerSec = 32000, .blockAlign = 4, .bitsPerSample = 32};
// The tag becomes 0xFFFE and the sample type moves into the subformat, so a reader that looks at
// the tag alone can't tell that this is uncompressed float.
Bytes ExtensibleFloatMono() {
  const Bytes floatSubformat = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  WaveFields fields = kFloatMono;
  fields.tag = 0xFFFE;
  // The extra part is 2 bytes of valid bits, 4 of channel mask and 16 of subformat, 22 in all,
  // which brings the format to 18 + 22 = 40 bytes.
  return WaveFormatEx(fields, Join({Bytes{32, 0}, Le32(0x4), floatSubformat}));
}

// IMA ADPCM stereo at 44.1 kHz in 2,048-byte blocks of 2,041 samples, and MS ADPCM mono at
// 8 kHz in 256-byte blocks of 500 samples, each with the samples per block its writers store.
Bytes ImaAdpcmStereo() {
  // The two extra bytes are little-endian: 0x07F9 is the 2,041 samples per block. The byte rate
  // agrees with it: 44100 * 2048 / 2041 is about 44251.
  return WaveFormatEx({.tag = 0x11,
                       .channels = 2,
                       .samplesPerSec = 44100,
                       .avgBytesPerSec = 44251,
                       .blockAlign = 2048,
                       .bitsPerSample = 4},
                      Bytes{0xF9, 0x07});
}
Bytes MsAdpcmMono() {
  // The extra bytes begin with 0x01F4, or 500 samples per block, stored little-endian. The byte
  // rate agrees: 8000 * 256 / 500 = 4096.
  return WaveFormatEx({.tag = 2,
                       .channels = 1,
                       .samplesPerSec = 8000,
                       .avgBytesPerSec = 4096,
                       .blockAlign = 256,
                       .bitsPerSample = 4},
                      Bytes{0xF4, 0x01, 0x00, 0x00});
}

// MPEG audio layer 3 mono at 8 kHz and 32 kbit/s, whose frames vary in length.
constexpr WaveFields kMp3Mono = {
    .tag = 0x55, .channels = 1, .avgBytesPerSec = 4000, .blockAlign = 1, .bitsPerSample = 0};

// 16-bit stereo at 48 kHz: 192,000 bytes a second.
constexpr WaveFields kStudioStereo = {
    .samplesPerSec = 48000, .avgBytesPerSec = 192000, .blockAlign = 4};
// The operand is widened before the shift, because 6 << 30 does not fit in a 32-bit int. The
// result is above what a 32-bit chunk size can state.
constexpr std::uint64_t kSixGiB = std::uint64_t{6} << 30;

// The extremes of the headers' fields.
constexpr std::uint32_t kMax32 = 0xFFFFFFFF;
// Used both as a declared size and as the size of a whole file, where adding any offset to it
// would wrap around.
constexpr std::uint64_t kMax64 = ~std::uint64_t{0};
// One more than the largest signed 64-bit value, so it turns negative if it is ever kept as a
// signed size or offset.
constexpr std::uint64_t kTwoTo63 = std::uint64_t{1} << 63;

// An MPEG audio layer 3 RF64 WAV at the given sample rate, whose fact count its ds64 holds.
Bytes Rf64Mp3(std::uint32_t samplesPerSec, std::uint64_t samples) {
  // Copies the MP3 format and changes only its sample rate. The byte rate stays at 4000, so the
  // 400 data bytes would give 0.1 s, well apart from what the sample counts in the rows give.
  WaveFields format = kMp3Mono;
  format.samplesPerSec = samplesPerSec;
  // The fact chunk holds the 32-bit maximum, which sends the reader to the ds64 sample count.
  return WideRiff("RF64", {.data = 400, .samples = samples},
                  {Chunk("fmt ", WaveFormatEx(format)), Chunk("fact", Le32(kMax32)),
                   ChunkDeclaring("data", kMax32, Filler(400))});
}

// The 80 bytes of headers of an RF64 PCM WAV of fileSize bytes, at the given byte rate.
Bytes Rf64Pcm(std::uint64_t fileSize, std::uint64_t dataSize, std::uint32_t avgBytesPerSec) {
  // The 80 bytes are 12 for the RIFF header and form type, 36 for the ds64, 24 for the format and
  // 8 for the data chunk's header. No data bytes are built, so the row must pass the same fileSize
  // to the source. The RIFF size leaves out its own 8-byte header.
  return WideRiff("RF64", {.riff = fileSize - 8, .data = dataSize},
                  {Chunk("fmt ", WaveFormat({.avgBytesPerSec = avgBytesPerSec})),
                   ChunkDeclaring("data", kMax32, {})});
}

// Stream headers come first, and avih is used when they give no usable length: a length of 0, a
// rate of 0, or a time too large to hold. The fallback rows then expect 3 * 100 ms.
// ExactForLongStreams needs 4294967295 * 1001 * 10'000'000 / 30001; the product before the
// division is about 4.3e19, more than 64 bits hold, so it can't be computed in plain 64-bit steps.
INSTANTIATE_TEST_SUITE_P(
    Avi, HeaderDuration,
    testing::Values(
        DurationCase{"LongestStreamWins",
                     +[] {
                       // The video lasts 2 / 10 = 0.2 s and the audio 16000 / 8000 = 2 s, so the
                       // expected 20'000'000 comes from the second stream, not the first.
                       return Avi({VideoOf({.rate = 10, .length = 2}),
                                   StreamList({.type = "auds", .rate = 8000, .length = 16000},
                                              WaveFormat({}))});
                     },
                     20'000'000},
        DurationCase{
            "ExactForLongStreams",
            +[] { return Avi({VideoOf({.scale = 1001, .rate = 30001, .length = 0xFFFFFFFF})}); },
            1'433'039'652'776'574},
        DurationCase{"MainHeaderWhenTheStreamHasNoLength",
                     +[] { return AviWithMainHeader(3, VideoOf({.length = 0})); }, 3'000'000},
        DurationCase{"MainHeaderWhenTheStreamHasNoRate",
                     +[] { return AviWithMainHeader(3, VideoOf({.rate = 0})); }, 3'000'000},
        DurationCase{"MainHeaderWhenTheStreamOverflows",
                     +[] {
                       // The stream would last about 1.8e19 seconds, far past the range of
                       // REFERENCE_TIME. The reader must notice this and use the main header
                       // instead of a wrapped value.
                       return AviWithMainHeader(
                           3, VideoOf({.scale = 0xFFFFFFFF, .rate = 1, .length = 0xFFFFFFFF}));
                     },
                     3'000'000},
        DurationCase{"NoneWhenNoHeaderSays",
                     +[] { return AviWithMainHeader(0, VideoOf({.length = 0})); }, std::nullopt}),
    [](const testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

// PCM and float take their time from the data bytes present, though a float fact within a frame of
// them is kept: 7999 / 8000 s. Other formats use the fact count, or the byte rate without one.
// ADPCM checks the fact against the declared blocks: half of 65 blocks is rejected for 65 * 2041 /
// 44100 s, while 64 blocks and one sample is kept. A fact of 0 beside data counts as unwritten, so
// one IMA block gives 2041 / 44100 s.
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
                       // The header claims 6,400,000 bytes, which would be 200 s, but only 3200
                       // follow it. The duration counts those, giving 0.1 s.
                       Bytes file = Wave(WaveFormat({}), 3200);
                       PatchLe32(file, OffsetOf(file, "data") + 4, 6400000);
                       return file;
                     },
                     1'000'000},
        DurationCase{
            "DataBeforeTheFormat",
            +[] {
              // The byte rate is not known yet when the data chunk is met, so its size has to be
              // kept until the format has been read.
              return Riff("WAVE", {Chunk("data", Filler(3200)), Chunk("fmt ", WaveFormat({}))});
            },
            1'000'000},
        DurationCase{"DataSizeLeftAtZeroRunsToTheEnd",
                     +[] { return WithChunkSize(Wave(WaveFormat({}), 3200), "data", 0); },
                     1'000'000},
        DurationCase{"BothSizesLeftAtZero",
                     +[] {
                       // The state of a file whose sizes were never filled in. Neither zero may
                       // end the reading early: the data runs to the end of the file, 3200 bytes.
                       return WithChunkSize(WithChunkSize(Wave(WaveFormat({}), 3200), "data", 0),
                                            "RIFF", 0);
                     },
                     1'000'000},
        DurationCase{"RiffSizeOfTheFormTypeOnly",
                     +[] {
                       // A RIFF size of 4 covers just the form type, so by that size the format
                       // and data chunks lie outside the form. They must be read all the same.
                       return WithChunkSize(WithChunkSize(Wave(WaveFormat({}), 3200), "data", 0),
                                            "RIFF", 4);
                     },
                     1'000'000},
        DurationCase{"SizesOfTheHeaderAlone",
                     +[] {
                       // The form type, the 24-byte format chunk and the data chunk's 8-byte
                       // header: what a writer states before it has written any data. The 3200
                       // bytes beyond that size still count.
                       return WithChunkSize(WithChunkSize(Wave(WaveFormat({}), 3200), "data", 0),
                                            "RIFF", 4 + 24 + 8);
                     },
                     1'000'000},
        DurationCase{"CutFloatTakesTheBytesPresent",
                     +[] { return CutTo(WaveWithFact(kFloatMono, 8000, 32000), 3200); }, 1'000'000},
        DurationCase{
            "CutExtensibleTakesTheBytesPresent",
            +[] { return CutTo(WaveWithFactOf(ExtensibleFloatMono(), 8000, 32000), 3200); },
            1'000'000},
        DurationCase{"FloatFactWithinAFrameOfTheData",
                     +[] { return WaveWithFact(kFloatMono, 7999, 32000); }, 9'998'750},
        DurationCase{"ImaAdpcmFactOfHalfTheBlocks",
                     +[] { return WaveWithFactOf(ImaAdpcmStereo(), 65 * 2041 / 2, 65 * 2048); },
                     30'082'766},
        DurationCase{"ImaAdpcmFactWithinABlockOfTheData",
                     +[] { return WaveWithFactOf(ImaAdpcmStereo(), 64 * 2041 + 1, 65 * 2048); },
                     29'620'181},
        DurationCase{
            "ImaAdpcmCutKeepsTheFact",
            +[] { return CutTo(WaveWithFactOf(ImaAdpcmStereo(), 65 * 2041, 65 * 2048), 2048); },
            30'082'766},
        DurationCase{"MsAdpcmFactOfTwiceTheBlocks",
                     +[] { return WaveWithFactOf(MsAdpcmMono(), 10 * 500 * 2, 10 * 256); },
                     6'250'000},
        DurationCase{"Mp3FactOfZeroBesideDataTimesTheBytes",
                     +[] { return WaveWithFact(kMp3Mono, 0, 400); }, 1'000'000},
        DurationCase{"Mp3FactOfZeroWithoutDataIsZero", +[] { return WaveWithFact(kMp3Mono, 0, 0); },
                     0},
        DurationCase{"FloatFactOfZeroBesideOneFrameCountsIt",
                     +[] { return WaveWithFact(kFloatMono, 0, 4); }, 1'250},
        DurationCase{"ImaAdpcmFactOfZeroBesideOneBlockCountsIt",
                     +[] { return WaveWithFactOf(ImaAdpcmStereo(), 0, 2048); }, 462'811},
        DurationCase{"MsAdpcmFactOfZeroBesideBlocksCountsThem",
                     +[] { return WaveWithFactOf(MsAdpcmMono(), 0, 10 * 256); }, 6'250'000},
        DurationCase{"UnwrittenSizesOfAFileOverFourGiB",
                     +[] {
                       // A data size of 0xFFFFFFFF in a plain RIFF file, which has no ds64, means
                       // up to the end of the file. The 44 bytes of headers are not data, so the
                       // time is (6 GiB - 44) / 192000 s, 2,292 units less than the full 6 GiB
                       // would give.
                       return WithChunkSize(
                           WithChunkSize(Wave(WaveFormat(kStudioStereo), 0), "data", 0xFFFFFFFF),
                           "RIFF", 0xFFFFFFFF);
                     },
                     335'544'317'708, kSixGiB}),
    [](const testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

// In RF64 and BW64 files a 32-bit size of 0xFFFFFFFF refers to the ds64 chunk. It has fields of
// its own for the RIFF size, the data size and the sample count, and a table for the sizes of
// other chunks. Rows without a sample count or table use the default byte rate, so 3200 bytes give
// 0.1 s.
INSTANTIATE_TEST_SUITE_P(
    Wide, HeaderDuration,
    testing::Values(
        DurationCase{"Rf64DataSizeFromDs64", +[] { return WideWave("RF64", WaveFormat({}), 3200); },
                     1'000'000},
        DurationCase{"Bw64DataSizeFromDs64", +[] { return WideWave("BW64", WaveFormat({}), 3200); },
                     1'000'000},
        DurationCase{"Rf64OverFourGiB",
                     +[] {
                       // The RIFF size counts the form type, ds64, format and data header as 4 +
                       // 36 + 24 + 8 before the data; the file size has 12 in place of 4 because
                       // it includes the RIFF header. The whole 6 GiB counts here: 6442450944 /
                       // 192000 = 33554.432 s.
                       return WideRiff("RF64", {.riff = 4 + 36 + 24 + 8 + kSixGiB, .data = kSixGiB},
                                       {Chunk("fmt ", WaveFormat(kStudioStereo)),
                                        ChunkDeclaring("data", 0xFFFFFFFF, {})});
                     },
                     335'544'320'000, 12 + 36 + 24 + 8 + kSixGiB},
        DurationCase{"Rf64DataBeforeTheFormat",
                     +[] {
                       // The format can be found only by stepping over the data with the ds64
                       // size, as the chunk's own size field would lead far past the end.
                       return WideRiff("RF64", {.data = 3200},
                                       {ChunkDeclaring("data", 0xFFFFFFFF, Filler(3200)),
                                        Chunk("fmt ", WaveFormat({}))});
                     },
                     1'000'000},
        DurationCase{"Rf64SampleCountFromDs64",
                     +[] {
                       // 16000 samples at 8000 Hz give 2 s. Taking the byte rate instead would
                       // give 400 / 4000 = 0.1 s, so the result shows which source was used.
                       return WideRiff("RF64", {.data = 400, .samples = 16000},
                                       {Chunk("fmt ", WaveFormatEx({.tag = 0x55,
                                                                    .channels = 1,
                                                                    .avgBytesPerSec = 4000,
                                                                    .blockAlign = 1})),
                                        Chunk("fact", Le32(0xFFFFFFFF)),
                                        ChunkDeclaring("data", 0xFFFFFFFF, Filler(400))});
                     },
                     20'000'000},
        DurationCase{"Rf64SampleCountOfZeroBesideDataTimesTheBytes",
                     +[] {
                       // A ds64 sample count of 0 beside data is treated like a fact of 0: the
                       // duration falls back to 400 / 4000 = 0.1 s.
                       return WideRiff(
                           "RF64", {.data = 400, .samples = 0},
                           {Chunk("fmt ", WaveFormatEx(kMp3Mono)), Chunk("fact", Le32(0xFFFFFFFF)),
                            ChunkDeclaring("data", 0xFFFFFFFF, Filler(400))});
                     },
                     1'000'000},
        DurationCase{
            "Rf64StepsOverAChunkSizedInTheTable",
            +[] {
              // The axml chunk gives no size of its own, so the format after it is reached only
              // with the 20 from the table.
              return Rf64After(ChunkDeclaring("axml", 0xFFFFFFFF, Filler(20)), {{"axml", 20}});
            },
            1'000'000},
        DurationCase{
            "Rf64StepsOverAnOddChunkSizedInTheTableAndItsPad",
            +[] {
              // The table states 21 bytes, but RIFF chunks start at even offsets, so 22 are
              // present. Stepping 21 would land on the pad byte and misread the next chunk's code.
              return Rf64After(ChunkDeclaring("axml", 0xFFFFFFFF, Filler(22)), {{"axml", 21}});
            },
            1'000'000},
        DurationCase{"Rf64TableOfSeveralChunks",
                     +[] {
                       // The table lists the chunks in the reverse of their order in the file, so
                       // entries have to be matched by code and not by position.
                       return Rf64After(Join({ChunkDeclaring("bext", 0xFFFFFFFF, Filler(8)),
                                              ChunkDeclaring("axml", 0xFFFFFFFF, Filler(20))}),
                                        {{"axml", 20}, {"bext", 8}});
                     },
                     1'000'000},
        DurationCase{"Rf64TableLongerThanItsDs64KeepsTheEntriesThere",
                     +[] {
                       // The table claims 0xFFFFFFFF entries while the ds64 holds one. The reader
                       // must stop at the end of the chunk and still use the entry that is there.
                       return Rf64After(ChunkDeclaring("axml", 0xFFFFFFFF, Filler(20)),
                                        {{"axml", 20}}, 0xFFFFFFFF);
                     },
                     1'000'000},
        DurationCase{"Rf64DataSizeFromItsFieldBeforeTheTable",
                     +[] {
                       // The table's 6400 for the data chunk must not replace the 3200 in the
                       // ds64's own data field.
                       return WideRiff("RF64", {.data = 3200, .table = {{"data", 6400}}},
                                       {Chunk("fmt ", WaveFormat({})),
                                        ChunkDeclaring("data", 0xFFFFFFFF, Filler(3200))});
                     },
                     1'000'000},
        DurationCase{"Rf64DataSizeLeftAtZero",
                     +[] {
                       // A ds64 data size of 0 with bytes after the header is read like an
                       // unfilled size in a plain WAV: the data runs to the end of the file.
                       return WideRiff("RF64", {.data = 0},
                                       {Chunk("fmt ", WaveFormat({})),
                                        ChunkDeclaring("data", 0xFFFFFFFF, Filler(3200))});
                     },
                     1'000'000}),
    [](const testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

// Counts, sizes and rates at the extremes of their fields: a duration that does not fit is none,
// never a wrapped one.
INSTANTIATE_TEST_SUITE_P(
    AviExtremes, HeaderDuration,
    testing::Values(
        DurationCase{"MainHeaderOfTheLongestFramesAndCount",
                     +[] {
                       // The stream has no length, so avih is used, but 4294967295 frames of
                       // 4294967295 microseconds come to about 1.8e20 units. The largest
                       // REFERENCE_TIME is about 9.2e18.
                       return Riff("AVI ", {List("hdrl", {Chunk("avih", MainHeader(kMax32, kMax32)),
                                                          VideoOf({.length = 0})})});
                     },
                     std::nullopt},
        DurationCase{"StreamOfTheLongestLengthAndScale",
                     +[] {
                       // The frame count of 0 removes the main header as a fallback, here and in
                       // the rows below, so an overflowing stream leaves no duration at all.
                       return AviWithMainHeader(
                           0, VideoOf({.scale = kMax32, .rate = 1, .length = kMax32}));
                     },
                     std::nullopt},
        DurationCase{"StreamOfTheLargestScaleRateAndLength",
                     +[] {
                       // Scale and rate cancel out, leaving 4294967295 s, which fits. The product
                       // before the division does not fit in 64 bits, so an overflow there must
                       // not be taken for a result that is too large.
                       return AviWithMainHeader(
                           0, VideoOf({.scale = kMax32, .rate = kMax32, .length = kMax32}));
                     },
                     42'949'672'950'000'000},
        DurationCase{"StreamAtTheFastestRate",
                     +[] {
                       // As many frames as the rate gives in one second, so exactly 1 s.
                       return AviWithMainHeader(
                           0, VideoOf({.scale = 1, .rate = kMax32, .length = kMax32}));
                     },
                     10'000'000},
        DurationCase{"StreamAtARateOfOne",
                     +[] {
                       // 4294967295 s at one frame a second is about 4.3e16 units, so the longest
                       // length fits as long as the scale is 1.
                       return AviWithMainHeader(0,
                                                VideoOf({.scale = 1, .rate = 1, .length = kMax32}));
                     },
                     42'949'672'950'000'000},
        DurationCase{"StreamAtARateOfZero",
                     +[] {
                       // A rate of 0 must be ruled out before the division, and the main header
                       // has no frames to offer instead.
                       return AviWithMainHeader(
                           0, VideoOf({.scale = kMax32, .rate = 0, .length = kMax32}));
                     },
                     std::nullopt}),
    [](const testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    WaveExtremes, HeaderDuration,
    testing::Values(DurationCase{"PcmOfFourGiBAtAByteRateOfOne",
                                 +[] {
                                   // One below 0xFFFFFFFF, so this is a real size and not the mark
                                   // of an unwritten one. The row's file size is 44 header bytes
                                   // plus that many data bytes, so nothing is cut off: 4294967294
                                   // bytes at 1 byte a second.
                                   return WithChunkSize(
                                       WithChunkSize(Wave(WaveFormat({.avgBytesPerSec = 1}), 0),
                                                     "data", kMax32 - 1),
                                       "RIFF", 0);
                                 },
                                 42'949'672'940'000'000, 44 + std::uint64_t{kMax32} - 1},
                    DurationCase{"SampleAndByteRatesOfZero",
                                 +[] {
                                   // The fact gives 100 samples and the data 8 bytes, but with
                                   // both rates at 0 neither can be turned into time, and neither
                                   // division may be attempted.
                                   WaveFields format = kMp3Mono;
                                   format.samplesPerSec = 0;
                                   format.avgBytesPerSec = 0;
                                   return WaveWithFact(format, 100, 8);
                                 },
                                 std::nullopt},
                    DurationCase{"AdpcmOfTheLargestBlocksAndChannels",
                                 +[] {
                                   // IMA ADPCM blocks start with 4 bytes per channel, so 65535
                                   // channels can't fit in a block of 65535 bytes and no sample
                                   // count per block can be worked out. The fact is used as it
                                   // stands: 4294967295 / 8000 s.
                                   return WaveWithFact({.tag = 0x11,
                                                        .channels = 0xFFFF,
                                                        .blockAlign = 0xFFFF,
                                                        .bitsPerSample = 4},
                                                       kMax32, 8);
                                 },
                                 5'368'709'118'750}),
    [](const testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

// These sizes wrap if offsets are added carelessly. In PcmFillingTheLargestFile the data claims
// 2^64 - 1 bytes but starts at byte 80, so 80 fewer count. All of them would give exactly
// 4294967297 s; the missing 80 take off a fraction of a unit, and rounding down leaves
// 42'949'672'969'999'999. The largest fact count at the fastest rate has no such loss and gives
// the round number, while at a rate of 1 it does not fit.
INSTANTIATE_TEST_SUITE_P(
    WideExtremes, HeaderDuration,
    testing::Values(DurationCase{"PcmOfTwoToTheSixtyThreeBytesAtAByteRateOfOne",
                                 +[] { return Rf64Pcm(80 + kTwoTo63, kTwoTo63, 1); }, std::nullopt,
                                 80 + kTwoTo63},
                    DurationCase{"PcmFillingTheLargestFile",
                                 +[] { return Rf64Pcm(kMax64, kMax64, kMax32); },
                                 42'949'672'969'999'999, kMax64},
                    DurationCase{"RiffSizeOfTwoToTheSixtyThree",
                                 +[] {
                                   // The RIFF size points far past the end of a small file and
                                   // would be negative as a signed number. The chunks are still
                                   // found, and the 3200 bytes give 0.1 s.
                                   return WideRiff("RF64", {.riff = kTwoTo63, .data = 3200},
                                                   {Chunk("fmt ", WaveFormat({})),
                                                    ChunkDeclaring("data", kMax32, Filler(3200))});
                                 },
                                 1'000'000},
                    DurationCase{"FactOfTheLargestCountAtARateOfOne",
                                 +[] { return Rf64Mp3(1, kMax64); }, std::nullopt},
                    DurationCase{"FactOfTheLargestCountAtTheFastestRate",
                                 +[] { return Rf64Mp3(kMax32, kMax64); }, 42'949'672'970'000'000},
                    DurationCase{"AdpcmOfTheLargestDeclaredData",
                                 +[] {
                                   // The 512 bytes present are two blocks, or 1000 samples, which
                                   // matches the count in the ds64. The check uses the declared
                                   // size, though: about 7.2e16 blocks of 500 samples. The count
                                   // is far from that, and the time for so many blocks does not
                                   // fit, so there is no duration.
                                   return WideRiff(
                                       "RF64", {.data = kMax64, .samples = 1000},
                                       {Chunk("fmt ", MsAdpcmMono()), Chunk("fact", Le32(kMax32)),
                                        ChunkDeclaring("data", kMax32, Filler(512))});
                                 },
                                 std::nullopt}),
    [](const testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarvelo::test
