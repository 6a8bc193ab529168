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
Bytes CodedBitmapInfo(std::string_view code, const Bytes& privateData) {
  BitmapFields fields;
  fields.compression = Code(code);
  return BitmapInfo(fields, privateData);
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
        CodeCase{"Mpeg2UnderMpg1", CodedBitmapInfo("mpg1", kMpeg2Start), Code("mpg2")},
        CodeCase{"Mpeg2UnderPim1", CodedBitmapInfo("PIM1", kMpeg2Start), Code("PIM2")},
        CodeCase{"Mpeg2UnderXmpg", CodedBitmapInfo("XMPG", kMpeg2Start), Code("mpg2")},
        CodeCase{"Mpeg1UnderMpg1",
                 CodedBitmapInfo("mpg1", Join({kSequenceHeader, kGroupOfPictures})), Code("mpg1")},
        CodeCase{"Mpg1WithoutPrivateData", CodedBitmapInfo("mpg1", {}), Code("mpg1")},
        CodeCase{"Mpeg2BytesUnderAnotherCode", CodedBitmapInfo("MJPG", kMpeg2Start), Code("MJPG")}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// A committed AVI whose code the test puts back to what the stream is.
struct FixtureCase {
  const char* name;
  const char* file;
  const char* code;        // the stream's code in the file
  const char* streamCode;  // the code of what the stream's first bytes say it is
};

void PrintTo(const FixtureCase& row, std::ostream* out) { *out << row.name; }

// Returns the bytes with every four-character code replaced by another.
Bytes Recoded(Bytes bytes, std::string_view code, std::string_view replacement) {
  const Bytes from = Text(code);
  for (auto at = bytes.begin();
       (at = std::ranges::search(at, bytes.end(), from.begin(), from.end()).begin()) !=
       bytes.end();)
    at = std::ranges::copy(Text(replacement), at).out;
  return bytes;
}

class AviCode : public testing::TestWithParam<FixtureCase> {};

// The file is described as the same file under the stream's own code: its stream header's
// handler and its bitmap header's compression.
TEST_P(AviCode, IsTheOneTheStreamStates) {
  const FixtureCase& row = GetParam();
  const Bytes bytes = LoadFixture(row.file);
  const Bytes recoded = Recoded(bytes, row.code, row.streamCode);
  MemorySource coded(bytes);
  MemorySource asTheStreamSays(recoded);
  ContainerLayout codedLayout;
  ContainerLayout streamLayout;
  ASSERT_EQ(mediaplatform::ReadRiffLayout(coded, codedLayout), S_OK);
  ASSERT_EQ(mediaplatform::ReadRiffLayout(asTheStreamSays, streamLayout), S_OK);
  EXPECT_TRUE(coded.ReadsStayedInside());
  ASSERT_EQ(codedLayout.streams.size(), 1u);
  EXPECT_EQ(codedLayout.streams[0].subtype, FourccGuid(Code(row.streamCode)));
  EXPECT_EQ(LayoutDifference(codedLayout, streamLayout), "");
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, AviCode,
    testing::Values(
        // GStreamer's: the sequence header and extension after the bitmap header.
        FixtureCase{"Mpeg2CodedMpg1WithPrivateData", "mpeg2_coded_mpg1.avi", "MPG1", "MPG2"},
        // ffmpeg's: no private data; the first chunk of the stream begins the sequence.
        FixtureCase{"Mpeg2CodedMpg1", "ffmpeg_mpeg2_coded_mpg1.avi", "mpg1", "mpg2"},
        FixtureCase{"Mpeg1", "mpeg1.avi", "mpg1", "mpg1"}),
    [](const testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

// A video stream list of the code without private data.
Bytes VideoStreamList(std::string_view code) { return StreamList({}, CodedBitmapInfo(code, {})); }

// An AVI of the stream lists and the movie list's chunks.
Bytes AviOf(std::initializer_list<Bytes> streamLists, std::initializer_list<Bytes> movie) {
  Bytes header = Chunk("avih", MainHeader(100'000, 2));
  for (const Bytes& list : streamLists) header = Join({header, list});
  return Riff("AVI ", {Chunk("LIST", Join({Text("hdrl"), header})), List("movi", movie)});
}

const Bytes kMpeg2Picture = Join({kMpeg2Start, kGroupOfPictures});

struct MovieCase {
  const char* name;
  Bytes (*make)();
  const char* code;  // the last stream's, as described
};

void PrintTo(const MovieCase& row, std::ostream* out) { *out << row.name; }

class FirstChunk : public testing::TestWithParam<MovieCase> {};

TEST_P(FirstChunk, GivesTheCodeOfWhatItBegins) {
  MemorySource file(GetParam().make());
  ContainerLayout layout;
  ASSERT_EQ(mediaplatform::ReadRiffLayout(file, layout), S_OK);
  EXPECT_TRUE(file.ReadsStayedInside());
  ASSERT_FALSE(layout.streams.empty());
  const auto& last = layout.streams.back();
  EXPECT_EQ(last.subtype, FourccGuid(Code(GetParam().code)));
  EXPECT_EQ(FormatAs<VIDEOINFOHEADER>(last).bmiHeader.biCompression, Code(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(
    Movies, FirstChunk,
    testing::Values(
        MovieCase{"FirstChunk",
                  [] { return AviOf({VideoStreamList("mpg1")}, {Chunk("00dc", kMpeg2Picture)}); },
                  "mpg2"},
        MovieCase{"FirstChunkOfTheSecondStream",
                  [] {
                    return AviOf({VideoStreamList("MJPG"), VideoStreamList("PIM1")},
                                 {Chunk("00dc", kMpeg2Picture), Chunk("01dc", kMpeg2Picture)});
                  },
                  "PIM2"},
        MovieCase{"OnlyTheFirstChunkCounts",
                  [] {
                    return AviOf({VideoStreamList("mpg1")},
                                 {Chunk("00dc", Join({kSequenceHeader, kGroupOfPictures})),
                                  Chunk("00dc", kMpeg2Picture)});
                  },
                  "mpg1"},
        MovieCase{"FirstChunkInARecord",
                  [] {
                    return AviOf({VideoStreamList("mpg1")},
                                 {List("rec ", {Chunk("00dc", kMpeg2Picture)})});
                  },
                  "mpg2"},
        MovieCase{"FirstChunkCut",
                  [] {
                    Bytes file = AviOf({VideoStreamList("mpg1")}, {Chunk("00dc", kMpeg2Picture)});
                    file.resize(file.size() - 6);
                    return file;
                  },
                  "mpg1"},
        MovieCase{"FirstChunkPastTheChunksSearched",
                  [] {
                    Bytes movie = Text("movi");
                    for (int i = 0; i < 64; ++i) movie = Join({movie, Chunk("JUNK", {})});
                    movie = Join({movie, Chunk("00dc", kMpeg2Picture)});
                    return Riff("AVI ", {List("hdrl", {Chunk("avih", MainHeader(100'000, 2)),
                                                       VideoStreamList("mpg1")}),
                                         Chunk("LIST", movie)});
                  },
                  "mpg1"},
        MovieCase{"NoMovieList", [] { return AviOf({VideoStreamList("mpg1")}, {}); }, "mpg1"}),
    [](const testing::TestParamInfo<MovieCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvelo::test
