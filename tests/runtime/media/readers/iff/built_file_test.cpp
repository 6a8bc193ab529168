// Feeds the AIFF and CAF readers files built in memory, whole, damaged, foreign and unfamiliar:
// each that a reader describes libavformat describes the same; each that it cannot describe as
// a whole is left to libavformat (VFW_E_UNKNOWN_FILE_TYPE, the layout untouched); no read
// leaves the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <ostream>

#include "tests/runtime/media/readers/iff/aiff_or_caf.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

// An IFF chunk, its odd body followed by a pad byte.
Bytes Chunk(std::string_view code, const Bytes& body) {
  // The size field leaves out the pad byte: a body of "abc" declares 3, yet the chunk takes 4 + 4
  // + 3 + 1 = 12 bytes, so the next chunk starts at an even offset.
  return Join(
      {Text(code), Be32(static_cast<std::uint32_t>(body.size())), body, Filler(body.size() % 2)});
}

// The declared size covers the type and the chunks but not the eight bytes of "FORM" and the size
// itself, so a file made here ends exactly where its FORM does.
Bytes Form(std::string_view type, std::initializer_list<Bytes> chunks) {
  const Bytes body = Join({Text(type), Join(chunks)});
  return Join({Text("FORM"), Be32(static_cast<std::uint32_t>(body.size())), body});
}

// The 80-bit extended form of a rate of at most 2^32.
Bytes Extended(double rate) {
  // frexp gives a fraction from 0.5 up to but not including 1, so scaling it by 2^64 sets the
  // mantissa's top bit, which the 80-bit form stores explicitly, and still fits 64 bits.
  int exponent = 0;
  const double fraction = std::frexp(rate, &exponent);  // rate = fraction * 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  // The form counts its mantissa from 1 up to 2, twice frexp's fraction, hence the exponent less
  // one. 8000 is 0.9765625 * 2^13, which gives the exponent field 16383 + 12 = 0x400B and a
  // mantissa starting with 0xFA.
  return Join({Be16(static_cast<std::uint16_t>(16383 + exponent - 1)), Be64(mantissa)});
}

// The body is 2 + 4 + 2 + 10 = 18 bytes; the cases of a short and an odd COMM are measured against
// that length.
Bytes Common(std::uint16_t channels, std::uint32_t frames, std::uint16_t bits, double rate) {
  return Join({Be16(channels), Be32(frames), Be16(bits), Extended(rate)});
}

// AIFF-C's longer COMM: the 18 bytes of the plain one, the four-letter compression type, and two
// bytes where the compression's name belongs, 24 in all.
Bytes CompressedCommon(std::uint16_t channels, std::uint32_t frames, std::uint16_t bits,
                       double rate, std::string_view compression) {
  return Join({Common(channels, frames, bits, rate), Text(compression), Filler(2)});
}

// The two zeros are the offset and the block size that precede the samples, so the chunk declares
// eight bytes more than it is asked for: 408 for Sound(400).
Bytes Sound(std::size_t bytes) { return Chunk("SSND", Join({Be32(0), Be32(0), Filler(bytes)})); }

// 100 frames of two 16-bit channels fill the 400 bytes. The file is 12 + 26 + 416 = 454 bytes
// long, and the cases that cut it or append to it rely on this order of chunks.
Bytes PlainAiff() { return Form("AIFF", {Chunk("COMM", Common(2, 100, 16, 8000)), Sound(400)}); }

// A CAF chunk.
Bytes CafChunk(std::string_view code, const Bytes& body) {
  // Unlike an IFF chunk, a CAF chunk has a 64-bit size and no pad byte after an odd body.
  return Join({Text(code), Be64(body.size()), body});
}

// The body is 32 bytes. The rate is written as the bit pattern of a double, so that fractions and
// even a NaN reach the reader unchanged. A bytesPerPacket of 0 says that packets vary in size.
Bytes Description(double rate, std::string_view format, std::uint32_t flags,
                  std::uint32_t bytesPerPacket, std::uint32_t framesPerPacket,
                  std::uint32_t channels, std::uint32_t bits) {
  return CafChunk("desc",
                  Join({Be64(std::bit_cast<std::uint64_t>(rate)), Text(format), Be32(flags),
                        Be32(bytesPerPacket), Be32(framesPerPacket), Be32(channels), Be32(bits)}));
}

// Writes a CAF chunk's size anew from its length.
void PatchBe64Size(Bytes& chunk) {
  // The 12 bytes taken off are the chunk's code and the size field, which starts after the four
  // bytes of the code. Call this after the body has been changed.
  const Bytes size = Be64(chunk.size() - 12);
  std::copy(size.begin(), size.end(), chunk.begin() + 4);
}

// The file header is eight bytes: the mark, version 1 and flags of 0. CAF states no overall size
// here, so nothing needs patching when chunks are added.
Bytes Caf(std::initializer_list<Bytes> chunks) {
  return Join({Text("caff"), Be16(1), Be16(0), Join(chunks)});
}

// Packets hold 4096 frames each but have no fixed size, so such a file needs a packet table to be
// described.
Bytes AlacDescription() { return Description(44100, "alac", 1, 0, 4096, 2, 0); }

// ALAC's configuration in a magic cookie: with the preamble of its atom, or alone.
Bytes AlacCookie(bool preamble) {
  // The configuration comes to 24 bytes; the atom sizes below and the case of a short cookie
  // depend on that.
  const Bytes configuration = Join({Be32(4096), Filler(1), Text("\x10\x28\x0a\x0e\x02"), Be16(255),
                                    Be32(0), Be32(0), Be32(44100)});
  if (!preamble) return CafChunk("kuki", configuration);
  // Each atom's size counts its own size field and code: 12 for "frma", 4 + 4 + 4 + 24 = 36 for
  // "alac" and 4 + 4 + 16 = 24 for "chan".
  return CafChunk("kuki", Join({Be32(12), Text("frmaalac"), Be32(36), Text("alac"), Be32(0),
                                configuration, Be32(24), Text("chan"), Filler(16)}));
}

// A packet table of packets of 4096 frames, each of size bytes.
Bytes PacketTable(std::uint64_t packets, const Bytes& size) {
  // The size is given already encoded, seven bits to a byte with the high bit set on all but the
  // last: {100} is 100 and {0x81, 0x10} is 1 * 128 + 16 = 144.
  Bytes sizes;
  for (std::uint64_t i = 0; i < packets; ++i) sizes = Join({sizes, size});
  // The 24 bytes before the sizes hold the packet count, the valid frames, and the priming and
  // remainder frames, both 0. Three packets thus declare 12288 frames, with none trimmed.
  return CafChunk("pakt", Join({Be64(packets), Be64(packets * 4096), Be32(0), Be32(0), sizes}));
}

// One 16-bit channel with one frame in each two-byte packet, so CafData(200) holds 100 frames.
Bytes PcmDescription() { return Description(8000, "lpcm", 0, 2, 1, 1, 16); }
// The samples follow a four-byte edit count that the chunk's size includes: CafData(200) declares
// 204.
Bytes CafData(std::size_t bytes) { return CafChunk("data", Join({Be32(0), Filler(bytes)})); }

// A built file: the status the readers give it; one it takes holds one stream.
using Case = BuiltFileCase;

// Handed to the comparison as its conversion step; the layout of these readers needs none.
mp::ContainerLayout AsItIs(mp::ContainerLayout layout) { return layout; }

// The four suites below share this test. Their names sort the files by what is unusual about them,
// not by the status due: Damaged also holds a file that is taken.
class BuiltFile : public testing::TestWithParam<Case> {};

TEST_P(BuiltFile, IsDescribedOrLeftToLibavformat) {
  const HRESULT status = GetParam().status;
  // The bytes are built here, when the case runs. The stream count is derived from the status, so
  // a case that should yield more than one stream would need this line changed.
  ExpectTheStatusOfBuiltFile(ReadAiffOrCafLayout, AsItIs, GetParam().make(), status,
                             SUCCEEDED(status) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Whole, BuiltFile,
    testing::Values(
        Case{"PlainAiff", PlainAiff, S_OK},
        Case{"Aiff8Bits",
             [] {
               return Form("AIFF", {Chunk("COMM", Common(1, 50, 8, 11025)), Sound(50)});
             },
             S_OK},
        Case{"Aiff12BitsAsSixteen",
             [] {
               // A 12-bit sample is stored in two bytes, so 50 frames take 100.
               return Form("AIFF", {Chunk("COMM", Common(1, 50, 12, 22050)), Sound(100)});
             },
             S_OK},
        // A rate that is not whole: libavformat rounds it, halves up.
        Case{"RateNotWhole",
             [] {
               // 22050.5 is exactly representable in the 80-bit form, so it arrives as a true tie
               // and tests the rounding to 22051.
               return Form("AIFF", {Chunk("COMM", Common(1, 50, 16, 22050.5)), Sound(100)});
             },
             S_OK},
        Case{"RateOf96000",
             [] {
               return Form("AIFF", {Chunk("COMM", Common(1, 50, 16, 96000)), Sound(100)});
             },
             S_OK},
        Case{"OddChunkBeforeCommon",
             [] {
               // The name takes 8 + 3 bytes and a pad byte, which puts COMM at offset 24; a reader
               // that forgot the pad byte would look for it at 23.
               return Form("AIFF", {Chunk("NAME", Text("abc")),
                                    Chunk("COMM", Common(2, 100, 16, 8000)), Sound(400)});
             },
             S_OK},
        Case{"CommonAfterSound",
             [] {
               // The reader has to step over the samples to find what describes them.
               return Form("AIFF", {Sound(400), Chunk("COMM", Common(2, 100, 16, 8000))});
             },
             S_OK},
        Case{"VersionChunk",
             [] {
               return Form("AIFC",
                           {Chunk("FVER", Be32(0xA2805140)),
                            Chunk("COMM", CompressedCommon(1, 100, 16, 8000, "sowt")), Sound(200)});
             },
             S_OK},
        // A version other than AIFF-C's reads COMM as AIFF's, whatever its compression type.
        Case{"OtherVersion",
             [] {
               // The 200 bytes of sound fit 100 frames of 16 bits, as COMM reads without its
               // compression type; 32-bit floats would need 400.
               return Form("AIFC",
                           {Chunk("FVER", Be32(1)),
                            Chunk("COMM", CompressedCommon(1, 100, 16, 8000, "fl32")), Sound(200)});
             },
             S_OK},
        Case{"LayoutBeforeCommon",
             [] {
               // The low half of the layout tag counts the channels: 2 here, which agrees with the
               // COMM that follows.
               return Form("AIFF", {Chunk("CHAN", Join({Be32(0x650002), Be32(0), Be32(0)})),
                                    Chunk("COMM", Common(2, 100, 16, 8000)), Sound(400)});
             },
             S_OK},
        Case{"ChannelsAfterCommon",
             [] {
               return Form("AIFF",
                           {Chunk("COMM", Common(2, 100, 16, 8000)),
                            Chunk("CHAN", Join({Be32(0x650002), Be32(0), Be32(0)})), Sound(400)});
             },
             S_OK},
        Case{"CompressionInSmallLetters",
             [] {
               return Form("AIFC",
                           {Chunk("COMM", CompressedCommon(1, 100, 16, 8000, "none")), Sound(200)});
             },
             S_OK},
        Case{"RawUnsigned",
             [] {
               return Form("AIFC",
                           {Chunk("COMM", CompressedCommon(1, 100, 8, 8000, "raw ")), Sound(100)});
             },
             S_OK},
        Case{"In24",
             [] {
               return Form("AIFC",
                           {Chunk("COMM", CompressedCommon(2, 100, 24, 8000, "in24")), Sound(600)});
             },
             S_OK},
        Case{"Alaw",
             [] {
               // COMM states 16 bits, the size after decoding, while each A-law sample takes one
               // byte in the file.
               return Form("AIFC",
                           {Chunk("COMM", CompressedCommon(1, 100, 16, 8000, "alaw")), Sound(100)});
             },
             S_OK},
        Case{"Ima4Stereo",
             [] {
               // The sound is 10 * 2 * 34 = 680 bytes: COMM's frame count is that of the 34-byte
               // blocks of each channel, not of single samples.
               return Form("AIFC",
                           {Chunk("COMM", CompressedCommon(2, 10, 16, 44100, "ima4")), Sound(680)});
             },
             S_OK},
        Case{"Gsm",
             [] {
               // GSM packs 160 frames into 33 bytes, so 1600 frames take 10 * 33 = 330.
               return Form("AIFC", {Chunk("COMM", CompressedCommon(1, 1600, 16, 8000, "GSM ")),
                                    Sound(330)});
             },
             S_OK},
        // A FORM that ends before the file: what follows it is not read.
        Case{"FormShorterThanFile",
             [] {
               // The FORM's size ends it at byte 454, before the ID3 chunk. The same chunk inside
               // the FORM makes the reader leave the file, as the case Pictures shows.
               return Join({PlainAiff(), Chunk("ID3 ", Filler(10))});
             },
             S_OK},
        Case{"Caf",
             [] {
               return Caf({PcmDescription(), CafData(200)});
             },
             S_OK},
        Case{"CafLittleFloat",
             [] {
               // Flags 3 combine float (1) and little-endian (2); a packet is one frame of two
               // four-byte samples, so 800 bytes are 100 frames.
               return Caf({Description(44100, "lpcm", 3, 8, 1, 2, 32), CafData(800)});
             },
             S_OK},
        Case{"Caf12Bits",
             [] {
               return Caf({Description(8000, "lpcm", 0, 2, 1, 1, 12), CafData(200)});
             },
             S_OK},
        Case{"CafRateNotWhole",
             [] {
               return Caf({Description(8000.75, "lpcm", 0, 2, 1, 1, 16), CafData(200)});
             },
             S_OK},
        Case{"CafUlaw",
             [] {
               return Caf({Description(8000, "ulaw", 0, 1, 1, 1, 8), CafData(200)});
             },
             S_OK},
        Case{"CafDataToTheEnd",
             [] {
               // A size of all ones, -1 when signed, is CAF's mark for a data chunk that runs to
               // the end of the file.
               return Caf({PcmDescription(), Text("data"), Be64(~0ULL), Be32(0), Filler(300)});
             },
             S_OK},
        Case{"CafChunksAfterData",
             [] {
               return Caf(
                   {PcmDescription(), CafData(200),
                    CafChunk("info", Join({Be32(1), Text("a"), Filler(1), Text("b"), Filler(1)})),
                    CafChunk("free", Filler(9))});
             },
             S_OK},
        Case{"CafChannels",
             [] {
               return Caf({PcmDescription(),
                           CafChunk("chan", Join({Be32(0x640001), Be32(0), Be32(0)})),
                           CafData(200)});
             },
             S_OK},
        Case{"CafCookie",
             [] {
               return Caf({PcmDescription(), CafChunk("kuki", Filler(5, 7)), CafData(200)});
             },
             S_OK},
        Case{"Alac",
             [] {
               // The table may come after the samples because the data chunk states its size and
               // can be skipped. Its three packets account for 300 of the 600 bytes.
               return Caf(
                   {AlacDescription(), AlacCookie(true), CafData(600), PacketTable(3, {100})});
             },
             S_OK},
        Case{"AlacNewCookie",
             [] {
               return Caf({AlacDescription(), AlacCookie(false), PacketTable(2, {0x81, 0x10}),
                           CafData(600)});
             },
             S_OK},
        Case{"AlacDataToTheEnd",
             [] {
               // With data that runs to the end, the packet table has to come first; nothing after
               // the samples can be told from them.
               return Caf({AlacDescription(), AlacCookie(true), PacketTable(3, {100}), Text("data"),
                           Be64(~0ULL), Be32(0), Filler(600)});
             },
             S_OK},
        Case{"AlacManyBytesAFrame",
             [] {
               // The table gives one packet of 16 * 128 = 2048 bytes, while the data chunk holds
               // 20000 for its 4096 frames, nearly five bytes a frame.
               return Caf({AlacDescription(), PacketTable(1, {0x90, 0x00}), CafData(20000)});
             },
             S_OK}));

INSTANTIATE_TEST_SUITE_P(
    Foreign, BuiltFile,
    testing::Values(Case{"Empty", [] { return Bytes{}; }, VFW_E_UNKNOWN_FILE_TYPE},
                    Case{"Riff",
                         [] {
                           return Join({Text("RIFF"), Be32(4), Text("WAVE")});
                         },
                         VFW_E_UNKNOWN_FILE_TYPE},
                    Case{"Form8svx", [] { return Form("8SVX", {Chunk("VHDR", Filler(20))}); },
                         VFW_E_UNKNOWN_FILE_TYPE},
                    Case{"CafVersion2",
                         [] {
                           Bytes file = Caf({PcmDescription(), CafData(200)});
                           // The version follows the four-byte mark in big-endian order, so byte 5
                           // is its low byte and the version becomes 2.
                           file[5] = 2;
                           return file;
                         },
                         VFW_E_UNKNOWN_FILE_TYPE}));

INSTANTIATE_TEST_SUITE_P(
    Unfamiliar, BuiltFile,
    testing::Values(
        Case{"OtherCompression",
             [] {
               return Form("AIFC",
                           {Chunk("COMM", CompressedCommon(1, 100, 16, 8000, "MAC3")), Sound(100)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"Pictures",
             [] {
               return Form("AIFF", {Chunk("COMM", Common(2, 100, 16, 8000)), Sound(400),
                                    Chunk("ID3 ", Filler(10))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CodecData",
             [] {
               return Form("AIFC", {Chunk("COMM", CompressedCommon(1, 100, 16, 8000, "sowt")),
                                    Chunk("wave", Filler(8)), Sound(200)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"ChannelsBeforeCommon",
             [] {
               // The layout tag claims two channels and the COMM after it has one, unlike
               // LayoutBeforeCommon, where the two agree.
               return Form("AIFF", {Chunk("CHAN", Join({Be32(0x650002), Be32(0), Be32(0)})),
                                    Chunk("COMM", Common(1, 100, 16, 8000)), Sound(400)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"BitmapBeforeCommon",
             [] {
               // This tag leaves the channels to a bitmap, here 3, two bits for two channels. The
               // count matches COMM's, yet the file is left to libavformat.
               return Form("AIFF", {Chunk("CHAN", Join({Be32(0x10000), Be32(3), Be32(0)})),
                                    Chunk("COMM", Common(2, 100, 16, 8000)), Sound(400)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafPacketTable",
             [] {
               // The body has the length of a packet table's header, but the packets here are of
               // fixed size.
               return Caf({PcmDescription(), CafChunk("pakt", Filler(24)), CafData(200)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafVariablePackets",
             [] {
               return Caf({Description(8000, "aac ", 0, 0, 1024, 1, 0), CafData(200)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafOtherFormat",
             [] {
               return Caf({Description(8000, "ima4", 0, 34, 64, 1, 0), CafData(340)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafSecondDescription",
             [] {
               // Even a repeated description identical to the first is refused.
               return Caf({PcmDescription(), PcmDescription(), CafData(200)});
             },
             VFW_E_UNKNOWN_FILE_TYPE}));

INSTANTIATE_TEST_SUITE_P(
    Damaged, BuiltFile,
    testing::Values(
        Case{"NoCommon", [] { return Form("AIFF", {Sound(400)}); }, VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NoSound", [] { return Form("AIFF", {Chunk("COMM", Common(2, 100, 16, 8000))}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"TwoCommons",
             [] {
               return Form("AIFF", {Chunk("COMM", Common(2, 100, 16, 8000)),
                                    Chunk("COMM", Common(1, 100, 16, 8000)), Sound(400)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"ShortCommon",
             [] {
               // Two bytes short of the 18 of a COMM, so the body ends inside the rate.
               return Form("AIFF", {Chunk("COMM", Filler(16)), Sound(400)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"OddCommon",
             [] {
               // Chunk pads the 19 bytes to 20, so the sound after it stays in its place and the
               // odd length is all that differs.
               return Form("AIFF", {Chunk("COMM", Join({Common(2, 100, 16, 8000), Filler(1)})),
                                    Sound(400)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"RateOutOfRange",
             [] {
               // The highest exponent with just the mantissa's top bit set is infinity in the
               // 80-bit form.
               return Form("AIFF", {Chunk("COMM", Join({Be16(2), Be32(100), Be16(16), Be16(0x7FFF),
                                                        Be64(1ULL << 63)})),
                                    Sound(400)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NegativeRate",
             [] {
               // 0xC00B is the sign bit with the exponent field 0x400B, which stands for 2^12, so
               // the rate reads as -4096.
               return Form("AIFF", {Chunk("COMM", Join({Be16(2), Be32(100), Be16(16), Be16(0xC00B),
                                                        Be64(1ULL << 63)})),
                                    Sound(400)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NoChannels",
             [] {
               return Form("AIFF", {Chunk("COMM", Common(0, 100, 16, 8000)), Sound(400)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NoFrames",
             [] {
               return Form("AIFF", {Chunk("COMM", Common(2, 0, 16, 8000)), Sound(400)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"SamplesTooLarge",
             [] {
               return Form("AIFF", {Chunk("COMM", Common(2, 100, 40, 8000)), Sound(400)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CutHeader",
             [] {
               Bytes file = PlainAiff();
               // The cut falls inside COMM, whose body starts at byte 20: the channels, frames and
               // bits are there, but only two of the rate's ten bytes.
               file.resize(30);
               return file;
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"EndOfListMark",
             [] {
               return Form("AIFF", {Chunk("COMM", Common(2, 100, 16, 8000)), Text("abcd"), Be32(0),
                                    Chunk("\0\0\0\0", {}), Sound(400)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"ManyTinyChunks",
             [] {
               // Form takes a fixed list of chunks, so this FORM is put together by hand, its size
               // taken once every chunk is in. The 300 empty chunks put 2400 bytes of headers
               // before COMM.
               Bytes file = Join({Text("AIFF")});
               for (int i = 0; i < 300; ++i) file = Join({file, Chunk("junk", {})});
               file = Join({file, Chunk("COMM", Common(2, 100, 16, 8000)), Sound(400)});
               return Join({Text("FORM"), Be32(static_cast<std::uint32_t>(file.size())), file});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafNoData", [] { return Caf({PcmDescription()}); }, VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafShortDescription",
             [] {
               return Caf({CafChunk("desc", Filler(24)), CafData(200)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafNotANumber",
             [] {
               return Caf({Description(std::nan(""), "lpcm", 0, 2, 1, 1, 16), CafData(200)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafNoChannels",
             [] {
               return Caf({Description(8000, "lpcm", 0, 2, 1, 0, 16), CafData(200)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafNegativeSize",
             [] {
               // ~1 is -2 when signed, a negative size other than the -1 that marks data of
               // unknown length.
               return Caf({PcmDescription(), Text("free"), Be64(~1ULL), CafData(200)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // libavformat may read on from where a seek past the end of the file leaves it.
        Case{"CafChunkPastTheEnd",
             [] {
               return Caf({PcmDescription(), CafData(200), Text("free"), Be64(1ULL << 40),
                           CafChunk("kuki", Filler(12))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"AlacWithoutPacketTable",
             [] {
               return Caf({AlacDescription(), AlacCookie(true), CafData(600)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"AlacPacketTableAfterSamplesToTheEnd",
             [] {
               // The samples claim everything up to the end of the file, so the table's bytes
               // count as samples and no packet table is found.
               return Caf({AlacDescription(), Text("data"), Be64(~0ULL), Be32(0), Filler(600),
                           PacketTable(3, {100})});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"AlacEmptyPacketTable",
             [] {
               return Caf({AlacDescription(), PacketTable(0, {}), CafData(600)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"AlacShortPacketTable",
             [] {
               Bytes table = PacketTable(3, {100});
               table.pop_back();
               // With the size patched the chunk is whole in itself, and the fault is that it
               // promises three packets and lists two. Unpatched, it would swallow the first byte
               // of the data chunk instead.
               PatchBe64Size(table);
               return Caf({AlacDescription(), table, CafData(600)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"AlacShortCookie",
             [] {
               return Caf({AlacDescription(), CafChunk("kuki", Filler(20)), PacketTable(3, {100}),
                           CafData(600)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"AlacTwoPacketTables",
             [] {
               return Caf(
                   {AlacDescription(), PacketTable(3, {100}), PacketTable(3, {100}), CafData(600)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"PcmPacketsOfVariableSize",
             [] {
               // The table's three two-byte packets match the six bytes of data, so what is
               // unusual is PCM without a fixed packet size.
               return Caf(
                   {Description(8000, "lpcm", 0, 0, 1, 1, 16), PacketTable(3, {2}), CafData(6)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // Cut inside the samples, or samples that claim more than the file holds: libavformat
        // cannot skip them and reads the bytes after their start for chunk headers.
        Case{"CutSound",
             [] {
               Bytes file = PlainAiff();
               // The sizes of the FORM and of SSND still claim all 400 bytes of samples, of which
               // 300 remain.
               file.resize(file.size() - 100);
               return file;
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafCutData",
             [] {
               Bytes file = Caf({PcmDescription(), CafData(200)});
               file.resize(file.size() - 50);
               return file;
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafDataPastTheEnd",
             [] {
               return Caf({PcmDescription(), Text("data"), Be64(1ULL << 40), Be32(0), Filler(200),
                           CafChunk("kuki", Filler(12))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"PadByteCutOffAtTheFormsEnd",
             [] {
               // ANNO lies after the FORM, which ends at byte 454, so its lost pad byte makes no
               // difference and the file is taken.
               Bytes file = Join({PlainAiff(), Chunk("ANNO", Text("abc"))});
               file.pop_back();
               return file;
             },
             S_OK},
        // The file ends without the last pad byte where the FORM goes on: libavformat's skip of it
        // fails.
        Case{"PadByteCutOff",
             [] {
               // ANNO is written out by hand because Chunk would add the pad byte. The 100 added
               // to the FORM's size below make it reach past the end of the file, so the pad byte
               // is still expected.
               const Bytes body = Join({Text("AIFF"), Chunk("COMM", Common(2, 100, 16, 8000)),
                                        Sound(400), Text("ANNO"), Be32(3), Text("abc")});
               return Join(
                   {Text("FORM"), Be32(static_cast<std::uint32_t>(body.size() + 100)), body});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CafCutCookie",
             [] {
               Bytes file = Caf({PcmDescription(), CafChunk("kuki", Filler(50))});
               file.resize(file.size() - 10);
               return file;
             },
             VFW_E_UNKNOWN_FILE_TYPE}));

}  // namespace
}  // namespace tarvelo::test
