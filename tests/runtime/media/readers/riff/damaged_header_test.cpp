// Feeds the readers damaged and foreign headers built in memory: each is refused or loses the
// stream it spoils, and no read leaves the file.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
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

// These are the sound streams placed beside a spoilt one. A row that expects one stream shows that
// the damage stayed within its own list.
Bytes VideoList() { return StreamList({}, BitmapInfo({})); }
Bytes AudioList() {
  return StreamList({.type = "auds", .rate = 8000, .length = 1600}, WaveFormat({}));
}

// An RF64 WAV whose format chunk follows a 20-byte chunk of the given code that refers to the
// ds64 chunk for its size, with the given ds64 table.
Bytes Rf64After(std::string_view code, std::vector<TableSize> table) {
  // The chunk really holds 20 bytes, so only a table entry of its own code with size 20 would lead
  // the walk on to the format chunk. The data chunk takes its 64 from the ds64 field instead of
  // the table.
  return WideRiff("RF64", {.data = 64, .table = std::move(table)},
                  {ChunkDeclaring(code, 0xFFFFFFFF, Filler(20)), Chunk("fmt ", WaveFormat({})),
                   ChunkDeclaring("data", 0xFFFFFFFF, Filler(64))});
}

// The file is made by a plain function pointer, so its bytes are built only when the row runs. The
// unary plus on each lambda below converts it to that pointer, which works only while the lambda
// captures nothing.
struct DamageCase {
  const char* name;
  Bytes (*make)();
  HRESULT status;
  std::size_t streams = 0;  // the streams left when the status is S_OK
};

// Names the row in test listings.
void PrintTo(const DamageCase& row, std::ostream* out) { *out << row.name; }

class DamagedHeader : public testing::TestWithParam<DamageCase> {};

// The name set beforehand is a marker: a refused file must leave the caller's layout as it was,
// not half filled. The check on the reads applies to accepted and refused files alike.
TEST_P(DamagedHeader, IsRefusedOrLosesTheSpoiltStream) {
  MemorySource file(GetParam().make());
  ContainerLayout layout;
  layout.splitterName = u"untouched";
  EXPECT_EQ(ReadRiffLayout(file, layout), GetParam().status);
  EXPECT_TRUE(file.ReadsStayedInside());
  if (SUCCEEDED(GetParam().status)) {
    EXPECT_EQ(layout.streams.size(), GetParam().streams);
  } else {
    EXPECT_EQ(layout.splitterName, u"untouched");
  }
}

// A WAVE file has a single stream, so a spoilt format refuses the whole file instead of dropping
// one stream. The RIFF size is treated more leniently: several wrong values still give the stream.
INSTANTIATE_TEST_SUITE_P(
    Wave, DamagedHeader,
    testing::Values(
        DamageCase{"FormatPastTheFile",
                   +[] { return Riff("WAVE", {ChunkDeclaring("fmt ", 1000, WaveFormat({}))}); },
                   VFW_E_INVALID_FILE_FORMAT},
        // The size of an earlier state: valid chunks go on to the end of the file.
        DamageCase{"RiffSizeEndingInsideTheFormat",
                   +[] {
                     // The RIFF size sits at offset 4 and counts from offset 8. The value 22 puts
                     // the end at 30, ten bytes into the format body that starts at 20.
                     Bytes file = Wave(WaveFormat({}));
                     PatchLe32(file, 4, 4 + 8 + 10);  // the RIFF ends inside fmt
                     return file;
                   },
                   S_OK, 1},
        DamageCase{"FormatTooShort", +[] { return Wave(Filler(14)); }, VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"FormatAboveTheCap",
                   +[] {
                     // The chunk is complete and lies inside the file, so its size alone is the
                     // reason for the refusal.
                     return Wave(Join({WaveFormat({}), Filler(70000)}));
                   },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"CbSizePastTheChunk",
                   +[] {
                     // Byte 16 is the low byte of cbSize, the count of bytes after the 18-byte
                     // WAVEFORMATEX. It claims 10 where only 2 follow.
                     Bytes format = WaveFormatEx({.tag = 2}, Filler(2));
                     format[16] = 10;
                     return Wave(format);
                   },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"ExtensibleWithoutItsExtension",
                   +[] { return Wave(WaveFormatEx({.tag = 0xFFFE, .channels = 6})); },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"NoDataChunk", +[] { return Riff("WAVE", {Chunk("fmt ", WaveFormat({}))}); },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"NoFormatChunk", +[] { return Riff("WAVE", {Chunk("data", Filler(8))}); },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"DataHeaderCut",
                   +[] {
                     Bytes file = Wave(WaveFormat({}));
                     // A chunk header is 8 bytes, so six leave the code and half of the size. A
                     // data chunk whose header cannot be read whole does not count as present.
                     file.resize(OffsetOf(file, "data") + 6);
                     return file;
                   },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"ChunkBeforeFormatPastTheFile",
                   +[] {
                     // The format behind this chunk is sound but out of reach, because the walk
                     // finds the next header only through the size of the chunk before it.
                     return Riff("WAVE", {ChunkDeclaring("LIST", 0xFFFFFF00, Filler(4)),
                                          Chunk("fmt ", WaveFormat({})), Chunk("data", {})});
                   },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"ZeroSizeListBeforeFormat",
                   +[] {
                     // A size of zero is no dead end: the next header follows 8 bytes on. The
                     // empty data chunk is enough too, so what matters is that the chunk exists,
                     // not that it holds samples.
                     return Riff("WAVE", {ChunkDeclaring("LIST", 0, {}),
                                          Chunk("fmt ", WaveFormat({})), Chunk("data", {})});
                   },
                   S_OK, 1},
        DamageCase{"RiffSizeBelowItsFormType",
                   +[] {
                     Bytes file = Wave(WaveFormat({}));
                     // The size includes the four-byte form type, so 2 cannot be right and is
                     // refused. The rows below show that 0, 4 and 0xFFFFFFFF are accepted all the
                     // same.
                     PatchLe32(file, 4, 2);
                     return file;
                   },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"RiffSizeLeftAtZero",
                   +[] {
                     Bytes file = Wave(WaveFormat({}));
                     PatchLe32(file, 4, 0);
                     return file;
                   },
                   S_OK, 1},
        DamageCase{"RiffSizeOfTheFormTypeOnly",
                   +[] {
                     Bytes file = Wave(WaveFormat({}));
                     PatchLe32(file, 4, 4);
                     return file;
                   },
                   S_OK, 1},
        DamageCase{"RiffSizeOfAStreamingWriter",
                   +[] {
                     Bytes file = Wave(WaveFormat({}));
                     PatchLe32(file, 4, 0xFFFFFFFF);
                     return file;
                   },
                   S_OK, 1}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// An AVI header can lose single streams and still be read. It is refused when no stream is left or
// when the header list itself is not found before the data.
INSTANTIATE_TEST_SUITE_P(
    Avi, DamagedHeader,
    testing::Values(
        DamageCase{"NoHeaderList", +[] { return Riff("AVI ", {List("movi", {Filler(16)})}); },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"RiffSizeLeftAtZero",
                   +[] {
                     Bytes file = Avi({VideoList()});
                     PatchLe32(file, 4, 0);
                     return file;
                   },
                   S_OK, 1},
        DamageCase{"ZeroSizeHeaderList",
                   +[] {
                     // A list of size zero has no room for its four-byte type, so it cannot be the
                     // header list. The stream list after it lies outside any header list and does
                     // not count.
                     return Riff("AVI ", {ChunkDeclaring("LIST", 0, {}), VideoList()});
                   },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"FileEndsAtAListHeader",
                   +[] {
                     Bytes file = Riff("AVI ", {ChunkDeclaring("LIST", 100, {})});
                     // 112 is 4 for the form type, 8 for the list header and 100 for its body, so
                     // the list fits the RIFF. The file itself ends at offset 20, just where the
                     // list type would be read.
                     PatchLe32(file, 4, 112);
                     return file;
                   },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"HeaderListAfterTheData",
                   +[] {
                     // The header list is sound, but it has to come before the movie data to be
                     // accepted.
                     return Riff("AVI ", {List("movi", {Filler(16)}), List("hdrl", {VideoList()})});
                   },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"CutInsideMainHeader",
                   +[] {
                     Bytes file = Avi({VideoList()});
                     // This leaves the 8-byte chunk header and 20 of the 56 bytes in the main
                     // header.
                     file.resize(OffsetOf(file, "avih") + 8 + 20);
                     return file;
                   },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"OnlyStreamListPastHeaderList",
                   +[] {
                     Bytes file = Avi({VideoList()});
                     // The list size lies just before the list type. 4 covers the type, 64 the
                     // avih chunk with its header, and the last 16 end inside the stream list,
                     // which is thereby lost.
                     PatchLe32(file, OffsetOf(file, "hdrl") - 4, 4 + 64 + 16);  // ends inside strl
                     return file;
                   },
                   VFW_E_INVALID_FILE_FORMAT},
        DamageCase{"SecondStreamListPastHeaderList",
                   +[] {
                     Bytes file = Avi({VideoList(), AudioList()});
                     // The index 1 selects the second stream list, whose size is then far beyond
                     // the header list. The first stream was already complete and is kept.
                     PatchLe32(file, OffsetOf(file, "strl", 1) - 4, 0x7FFFFFFF);
                     return file;
                   },
                   S_OK, 1},
        DamageCase{"StrfPastItsStreamList",
                   +[] {
                     // The format claims 400 bytes, more than its stream list holds. The size of
                     // the list is still right, so the walk reaches the audio list after it.
                     const Bytes strf = ChunkDeclaring("strf", 400, BitmapInfo({}));
                     const Bytes spoilt = List("strl", {Chunk("strh", StreamHeader({})), strf});
                     return Avi({spoilt, AudioList()});
                   },
                   S_OK, 1},
        DamageCase{"VideoFormatTooShort",
                   +[] {
                     // One byte less than the 40-byte bitmap header.
                     return Avi({StreamList({}, Filler(39)), AudioList()});
                   },
                   S_OK, 1},
        DamageCase{"AudioFormatTooShort",
                   +[] {
                     return Avi({VideoList(), StreamList({.type = "auds"}, Filler(14))});
                   },
                   S_OK, 1},
        DamageCase{"StreamHeaderTooShort",
                   +[] {
                     // 40 bytes are too few for the 56-byte AVI stream header. The format chunk is
                     // sound but cannot save the stream.
                     const Bytes spoilt =
                         List("strl", {Chunk("strh", Filler(40)), Chunk("strf", BitmapInfo({}))});
                     return Avi({spoilt, AudioList()});
                   },
                   S_OK, 1},
        DamageCase{"StreamWithoutHeader",
                   +[] {
                     // The stream type is in strh, so without it nothing tells how the format
                     // bytes are to be read.
                     return Avi({List("strl", {Chunk("strf", BitmapInfo({}))}), AudioList()});
                   },
                   S_OK, 1},
        DamageCase{"VideoWithoutFormat",
                   +[] {
                     // Video needs its format; streams of kinds such as MIDI are kept without one.
                     return Avi({List("strl", {Chunk("strh", StreamHeader({}))}), AudioList()});
                   },
                   S_OK, 1},
        DamageCase{"FormatAboveTheCap",
                   +[] {
                     return Avi({StreamList({}, BitmapInfo({}, Filler(70000))), AudioList()});
                   },
                   S_OK, 1},
        DamageCase{"BitfieldsWithoutMasks",
                   +[] {
                     // Compression 3 is BI_BITFIELDS. At 16 bits the masks decide between 555 and
                     // 565, so their absence costs the stream, unlike at 32 bits.
                     return Avi({StreamList({}, BitmapInfo({.bitCount = 16, .compression = 3})),
                                 AudioList()});
                   },
                   S_OK, 1},
        DamageCase{"ZeroSizeChunksInHeader",
                   +[] {
                     // None of these three may stop the walk or be counted as a stream: a list
                     // without a type, an empty chunk, and a stream list without chunks.
                     return Avi({ChunkDeclaring("LIST", 0, {}), Chunk("JUNK", {}), List("strl", {}),
                                 VideoList()});
                   },
                   S_OK, 1},
        DamageCase{"OddChunkWithItsPadByte",
                   +[] {
                     // RIFF chunks start at even offsets. After the 8-byte header and 3 bytes of
                     // body the reader skips one more, so the next header is 12 bytes on.
                     return Avi({Chunk("JUNK", Filler(3)), VideoList()});
                   },
                   S_OK, 1},
        DamageCase{"OddChunkWithoutItsPadByte",
                   +[] {
                     // Here the stream list starts 11 bytes on, but the reader still skips 12. It
                     // sees "IST" and a size byte as the code, so no stream list is found.
                     return Avi({ChunkDeclaring("JUNK", 3, Filler(3)), VideoList()});
                   },
                   VFW_E_INVALID_FILE_FORMAT}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// In these files a 32-bit size of 0xFFFFFFFF refers to the ds64 chunk, which holds the 64-bit
// sizes of the RIFF and the data and a table for other chunks. Damage there affects how every
// later chunk is found.
INSTANTIATE_TEST_SUITE_P(
    Wide, DamagedHeader,
    testing::Values(DamageCase{"Rf64", +[] { return WideWave("RF64", WaveFormat({})); }, S_OK, 1},
                    DamageCase{"Bw64", +[] { return WideWave("BW64", WaveFormat({})); }, S_OK, 1},
                    DamageCase{"Ds64TooShort",
                               +[] {
                                 Bytes file = WideWave("RF64", WaveFormat({}));
                                 // The fixed part of ds64 is 28 bytes: three 64-bit values and the
                                 // 32-bit table length. A declared size of 20 cannot hold it,
                                 // although the bytes are in the file.
                                 PatchLe32(file, OffsetOf(file, "ds64") + 4, 20);
                                 return file;
                               },
                               VFW_E_INVALID_FILE_FORMAT},
                    DamageCase{"Ds64Cut",
                               +[] {
                                 Bytes file = WideWave("RF64", WaveFormat({}));
                                 // Here the declared size is left alone and the file ends after 20
                                 // bytes of the body.
                                 file.resize(OffsetOf(file, "ds64") + 8 + 20);
                                 return file;
                               },
                               VFW_E_INVALID_FILE_FORMAT},
                    DamageCase{"ChunkSizedPastTheFileByTheTable",
                               +[] {
                                 return Rf64After("axml", {{"axml", 1ULL << 40}});
                               },
                               VFW_E_INVALID_FILE_FORMAT},
                    DamageCase{"ChunkSizedAtTheLargestByTheTable",
                               +[] {
                                 // Added in 64 bits to a body offset above zero, this size wraps
                                 // to one less than that offset. An end computed that way would
                                 // seem to lie inside the file, so the bound has to be checked
                                 // without the overflow.
                                 return Rf64After("axml", {{"axml", ~0ULL}});
                               },
                               VFW_E_INVALID_FILE_FORMAT},
                    DamageCase{"Ds64TablePastTheFile",
                               +[] {
                                 // A table entry takes 12 bytes, so this length claims about 51
                                 // GB. The ds64 size is raised as well, so that the file's end is
                                 // what both claims run into.
                                 Bytes file = WideRiff(
                                     "RF64", {.data = 64, .tableLength = ~0U},
                                     {Chunk("fmt ", WaveFormat({})), Chunk("data", Filler(64))});
                                 PatchLe32(file, OffsetOf(file, "ds64") + 4, 0xFFFFFF00);
                                 return file;
                               },
                               VFW_E_INVALID_FILE_FORMAT},
                    DamageCase{"ChunkOfTheTableSizeLeftOutOfTheTable",
                               +[] {
                                 // The entry has the right size but another code. Entries are
                                 // matched by code, so the chunk is left with no usable size.
                                 return Rf64After("axml", {{"bext", 20}});
                               },
                               VFW_E_INVALID_FILE_FORMAT},
                    DamageCase{"RiffSizeEndingInsideTheFormat",
                               +[] {
                                 // 58 is the form type (4), the ds64 chunk (8 + 28), the format
                                 // header (8) and ten bytes of its body. As in the 32-bit case,
                                 // the walk goes on past this end.
                                 return WideRiff("RF64", {.riff = 4 + 36 + 8 + 10, .data = 64},
                                                 {Chunk("fmt ", WaveFormat({})),
                                                  ChunkDeclaring("data", 0xFFFFFFFF, Filler(64))});
                               },
                               S_OK, 1}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// These rows expect the status for an unknown type, not the one for an invalid format: the opening
// bytes do not announce a file this reader takes.
INSTANTIATE_TEST_SUITE_P(
    Foreign, DamagedHeader,
    testing::Values(DamageCase{"BigEndianRifx",
                               +[] {
                                 Bytes file = Wave(WaveFormat({}));
                                 // RIFX stores its sizes in big-endian order, so it is turned away
                                 // by its code before any size is used.
                                 file[3] = 'X';
                                 return file;
                               },
                               VFW_E_UNKNOWN_FILE_TYPE},
                    DamageCase{"Rf64WithoutItsDs64",
                               +[] {
                                 Bytes file = Wave(WaveFormat({}));
                                 // With bytes 1 to 3 changed, "RIFF" reads "RF64", while the
                                 // chunks keep ordinary 32-bit sizes. The missing ds64 makes the
                                 // type unknown, whereas a damaged ds64 makes the format invalid.
                                 file[1] = 'F';
                                 file[2] = '6';
                                 file[3] = '4';
                                 return file;
                               },
                               VFW_E_UNKNOWN_FILE_TYPE},
                    DamageCase{"Rf64OfAnotherForm",
                               +[] {
                                 Bytes file = WideWave("RF64", WaveFormat({}));
                                 // The form type is at offset 8. The 64-bit layout is accepted for
                                 // WAVE only.
                                 PatchLe32(file, 8, Code("AVI "));
                                 return file;
                               },
                               VFW_E_UNKNOWN_FILE_TYPE},
                    DamageCase{"OpenDmlExtension", +[] { return Riff("AVIX", {List("movi", {})}); },
                               VFW_E_UNKNOWN_FILE_TYPE},
                    DamageCase{"AnotherRiffForm",
                               +[] { return Riff("RMID", {Chunk("data", Filler(8))}); },
                               VFW_E_UNKNOWN_FILE_TYPE},
                    DamageCase{"ShorterThanTheRiffHeader",
                               +[] {
                                 Bytes file = Wave(WaveFormat({}));
                                 // The code, size and form type take 12 bytes, so the form type
                                 // lacks its last letter.
                                 file.resize(11);
                                 return file;
                               },
                               VFW_E_UNKNOWN_FILE_TYPE}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarvelo::test
