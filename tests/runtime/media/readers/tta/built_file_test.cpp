// Feeds the TTA reader files built in memory, whole, damaged, cut and unfamiliar: each it
// describes libavformat describes the same; each it cannot describe as a whole is left to
// libavformat (VFW_E_UNKNOWN_FILE_TYPE, the layout untouched), which refuses the damaged ones
// itself; no read leaves the file.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/media/readers/tta/tta_layout.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/runtime/media/readers/tta/tta_file_builder.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/id3v2_tag_builder.h"
#include "tests/support/readers/in_memory_file.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

// The marker (4), format, channels and bits (2 each), rate and samples (4 each) and the CRC (4)
// make 22. In the default file the three seek table entries start at offset 22, their CRC at 34
// and the frames at 38, and the file ends at 158.
constexpr std::size_t kHeaderSize = 22;
constexpr BYTE kId3ExtendedHeader = 0x40;
constexpr std::uint32_t kApeBinaryItem = 1u << 1;
// This flag goes into the tag's footer, whereas the binary flag above goes into a single item's
// flags.
constexpr std::uint32_t kApeIsHeader = 1u << 29;
// A binary item's value: the file's name, then its bytes.
constexpr std::string_view kNamedCover("cover.png\0x", 11);

// Returns the layout unchanged, for the comparison helpers that take a function over a layout.
mp::ContainerLayout AsItIs(mp::ContainerLayout layout) { return layout; }

// The version has to match that of the tag around the frame, because ID3v2.2 lays out its frame
// headers differently from the later versions.
Bytes Title(BYTE version) { return Id3v2TextFrame(version, "TIT2", "tone"); }

// The file of the fields with one byte of it changed.
Bytes Flipped(std::size_t offset, const TtaHeaderFields& fields = {}) {
  // The offset must lie inside the file. The CRCs are computed before the flip and not renewed,
  // and flipping a bit changes the byte whatever it held, so the CRC and the bytes it covers no
  // longer agree.
  Bytes file = TtaFile(fields);
  file[offset] ^= 0x01;
  return file;
}

// The file of the fields cut to its first size bytes.
Bytes Cut(std::size_t size, const TtaHeaderFields& fields = {}) {
  Bytes file = TtaFile(fields);
  // A size beyond the file would lengthen it with zeros instead of cutting it, so callers stay
  // below the 158 bytes of the default file.
  file.resize(size);
  return file;
}

// A file of three frames whose seek table states the sizes.
Bytes WithFrameSizes(const std::vector<std::uint32_t>& sizes) {
  // The default header counts three frames, so the callers pass three sizes. The table's CRC is
  // computed over the sizes given and matches even when they are absurd; the frame data stays at
  // 120 bytes whatever they state.
  return Join({TtaHeader({}), TtaSeekTable(sizes), Filler(120, 0x5A)});
}

// A file of as many frames as a table of that many bytes holds.
Bytes WithSeekTableBytes(std::uint32_t bytes) {
  // The samples of one frame at the default rate of 8000: 2,048,000 / 245 gives 8359. Whole frames
  // only, so the table gets exactly bytes / 4 entries: 256 * 1024 bytes give 65,536 frames. Frames
  // of one byte keep the file small.
  const std::uint32_t frameSamples = 8000 * 256 / 245;
  return TtaFile({.samples = bytes / 4 * frameSamples}, 1);
}

using Case = BuiltFileCase;

class BuiltFile : public PlatformTest, public testing::WithParamInterface<Case> {};

TEST_P(BuiltFile, IsDescribedAsLibavformatDescribesIt) {
  ExpectTheStatusOfBuiltFile(&mp::ReadTtaLayout, AsItIs, GetParam().make(), S_OK, 1);
}

// The rates and sample counts sit at the edges of the frame arithmetic. At a rate of 1 a frame
// holds 256 / 245 = 1 sample, so 7 samples make 7 frames. At 1,000,000 a frame holds 1,044,897
// samples, so 0xFFFFFFFF samples make 4111 frames, built with one byte each.
INSTANTIATE_TEST_SUITE_P(
    Whole, BuiltFile,
    testing::Values(
        Case{"Mono16Bit", [] { return TtaFile(); }, S_OK},
        Case{"Stereo24Bit96kHz",
             [] { return TtaFile({.channels = 2, .bits = 24, .rate = 96000, .samples = 500'000}); },
             S_OK},
        Case{"EightChannels8Bit",
             [] { return TtaFile({.channels = 8, .bits = 8, .rate = 22050, .samples = 1000}); },
             S_OK},
        // Frames of one sample each.
        Case{"RateOfOne", [] { return TtaFile({.rate = 1, .samples = 7}); }, S_OK},
        Case{"HighestRate", [] { return TtaFile({.rate = 1'000'000, .samples = 3'000'000}); },
             S_OK},
        // The last frame is whole: no shorter frame follows.
        Case{"SamplesOfWholeFrames", [] { return TtaFile({.samples = 3 * 8359}); }, S_OK},
        Case{"MostSamples", [] { return TtaFile({.rate = 1'000'000, .samples = 0xFFFFFFFF}, 1); },
             S_OK},
        Case{"EncryptedFormat", [] { return TtaFile({.format = 2}); }, S_OK},
        // libavformat reads neither the frames nor the bits per sample.
        Case{"NoFrames", [] { return Cut(kHeaderSize + 3 * 4 + 4); }, S_OK},
        Case{"FramesCutShort", [] { return Cut(kHeaderSize + 3 * 4 + 4 + 50); }, S_OK},
        Case{"LargestFrameSize",
             [] {
               // The largest size still described; FrameSizeBeyondTheIndex below uses the next
               // one, 0x40000000. The size is only stated in the table, as the file holds 120
               // bytes of frames.
               return WithFrameSizes({40, 0x3FFFFFFF, 40});
             },
             S_OK},
        Case{"LargestSeekTableRead", [] { return WithSeekTableBytes(256 * 1024); }, S_OK},
        Case{"BehindId3v23",
             [] {
               return Join({Id3v2Tag(3, Title(3)), TtaFile()});
             },
             S_OK},
        Case{"BehindId3v22",
             [] {
               return Join({Id3v2Tag(2, Title(2)), TtaFile()});
             },
             S_OK},
        Case{"BehindId3v24WithFooter",
             [] {
               return Join({Id3v2Tag(4, Title(4), 0, kId3v2FooterFlag), TtaFile()});
             },
             S_OK},
        Case{"BehindALargeId3v2Tag",
             [] {
               // A tag this long is still read past, while the one of 1 << 20 in the last suite is
               // not.
               return Join({Id3v2Tag(3, Title(3), 200'000), TtaFile()});
             },
             S_OK},
        Case{
            "ApeTagOfText",
            [] {
              return Join({TtaFile(), ApeTag({ApeItem("Title", "tone"), ApeItem("Year", "2026")})});
            },
            S_OK},
        // libavformat stops at a key that is not plain text, or passes over a tag it does not
        // read: no item after it counts.
        Case{"ApeTagWithAnUnreadableKey",
             [] {
               // The escape ends before the "t", which is no hexadecimal digit, so the key holds
               // the byte 01. The binary item behind it would otherwise send the file to
               // libavformat, as ApeTagWithACover shows.
               return Join({TtaFile(), ApeTag({ApeItem("T\x01tle", "tone"),
                                               ApeItem("Cover", "x", kApeBinaryItem)})});
             },
             S_OK},
        Case{"ApeTagOfALaterVersion",
             [] {
               // The 0 leaves the footer's flags clear, so only the version, 3000 instead of the
               // default 2000, keeps the binary item from counting.
               return Join({TtaFile(), ApeTag({ApeItem("Cover", "x", kApeBinaryItem)}, 0, 3000)});
             },
             S_OK},
        Case{"ApeTagHeaderAtTheEnd",
             [] {
               return Join(
                   {TtaFile(), ApeTag({ApeItem("Cover", "x", kApeBinaryItem)}, kApeIsHeader)});
             },
             S_OK}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A file that the reader leaves to libavformat, and whether libavformat takes it.
struct HandedOn {
  const char* name;
  // A plain function pointer, to which the lambdas convert as they capture nothing. The file is
  // built when its test runs, not when the table is set up.
  Bytes (*make)();
  bool libavformatTakesIt;
};
// Without this GoogleTest would print the row as raw bytes.
void PrintTo(const HandedOn& row, std::ostream* out) { *out << row.name; }

class HandedOnFile : public PlatformTest, public testing::WithParamInterface<HandedOn> {};

// Checks two separate things on the same bytes: that the TTA reader declines the file, and what
// libavformat then makes of it. The second tells damaged files from sound ones that are merely
// beyond the reader.
TEST_P(HandedOnFile, IsLeftToLibavformat) {
  const Bytes bytes = GetParam().make();
  ExpectTheStatusOfBuiltFile(&mp::ReadTtaLayout, AsItIs, bytes, VFW_E_UNKNOWN_FILE_TYPE, 0);
  mp::ContainerLayout reference{};
  // The in-memory file is a temporary that lives until the end of this statement, so the whole
  // read has to happen within the call.
  const HRESULT status = ReadDescriptorCleanly(InMemoryFile(bytes).get(), reference);
  EXPECT_EQ(SUCCEEDED(status), GetParam().libavformatTakesIt) << std::hex << status;
}

// The flips aim at fixed offsets of the default file. Offset 21 is the last byte of the header's
// CRC, and 14 the low byte of the sample count, turning 20,000 into 20,001. Offset 34 is the first
// byte of the seek table's CRC, and 26 the low byte of the second entry, turning 40 into 41. The
// rows built from other fields or sizes carry matching CRCs, so the value itself is what gets
// refused.
INSTANTIATE_TEST_SUITE_P(
    Damaged, HandedOnFile,
    testing::Values(
        HandedOn{"HeaderCrc", [] { return Flipped(kHeaderSize - 1); }, false},
        HandedOn{"SampleCountUnderTheCrc", [] { return Flipped(14); }, false},
        HandedOn{"SeekTableCrc", [] { return Flipped(kHeaderSize + 3 * 4); }, false},
        HandedOn{"SeekTableEntry", [] { return Flipped(kHeaderSize + 4); }, false},
        HandedOn{"FrameSizeBeyondTheIndex",
                 [] {
                   return WithFrameSizes({40, 0x40000000, 40});
                 },
                 false},
        HandedOn{"NegativeFrameSize",
                 [] {
                   // With its top bit set the size is negative when taken as a signed 32-bit
                   // number.
                   return WithFrameSizes({40, 0x80000000, 40});
                 },
                 false},
        HandedOn{"RateBeyondOneMegahertz",
                 [] { return TtaFile({.rate = 1'000'001, .samples = 3'000'000}); }, false},
        HandedOn{"NoSamples", [] { return TtaFile({.samples = 0}); }, false},
        // More frames than the demuxer counts: a frame of one sample each.
        HandedOn{"TooManyFrames",
                 [] {
                   // A full file would need a seek table of about 2 GB, so a header with a valid
                   // CRC is followed by just 64 bytes.
                   return Join({TtaHeader({.rate = 1, .samples = 536'870'910}), Filler(64)});
                 },
                 false},
        // The recognition counts the footer of version 3 too, the tag's reader does not.
        HandedOn{"BehindId3v23WithFooter",
                 [] {
                   return Join({Id3v2Tag(3, Title(3), 0, kId3v2FooterFlag), TtaFile()});
                 },
                 false}),
    [](const testing::TestParamInfo<HandedOn>& info) { return std::string(info.param.name); });

// The cuts fall at 3, 18, 22, 28 and 36 bytes: inside the marker, right before the header's CRC,
// right after the header, two bytes into the second seek table entry and halfway through that
// table's CRC.
INSTANTIATE_TEST_SUITE_P(
    CutShort, HandedOnFile,
    testing::Values(HandedOn{"InTheMarker", [] { return Cut(3); }, false},
                    HandedOn{"InTheHeader", [] { return Cut(kHeaderSize - 4); }, false},
                    HandedOn{"BeforeTheSeekTable", [] { return Cut(kHeaderSize); }, false},
                    HandedOn{"InTheSeekTable", [] { return Cut(kHeaderSize + 6); }, false},
                    HandedOn{"InTheSeekTableCrc", [] { return Cut(kHeaderSize + 3 * 4 + 2); },
                             false}),
    [](const testing::TestParamInfo<HandedOn>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    NotTta, HandedOnFile,
    testing::Values(HandedOn{"AnotherMarker",
                             [] {
                               Bytes file = TtaFile();
                               // The marker becomes TTA2, while the header's CRC stays the one
                               // computed over TTA1.
                               file[3] = '2';
                               return file;
                             },
                             false},
                    HandedOn{"UnknownFormat", [] { return TtaFile({.format = 3}); }, false},
                    HandedOn{"NoChannels", [] { return TtaFile({.channels = 0}); }, false},
                    HandedOn{"NoBitsPerSample", [] { return TtaFile({.bits = 0}); }, false},
                    HandedOn{"NoRate",
                             [] {
                               // TtaFile would divide by zero when counting the frames at this
                               // rate, so the header and a table of three sizes are joined by
                               // hand.
                               return Join({TtaHeader({.rate = 0}), TtaSeekTable({40, 40, 40})});
                             },
                             false}),
    [](const testing::TestParamInfo<HandedOn>& info) { return std::string(info.param.name); });

// Not all of these are damaged: libavformat takes the first five and refuses the two behind ID3v2
// tags. The first row has 65,537 seek table entries, one more than LargestSeekTableRead.
INSTANTIATE_TEST_SUITE_P(
    BeyondTheReader, HandedOnFile,
    testing::Values(
        HandedOn{"SeekTableBeyondTheBound", [] { return WithSeekTableBytes(256 * 1024 + 4); },
                 true},
        // libavformat makes a stream of each binary item.
        HandedOn{"ApeTagWithACover",
                 [] {
                   // The cover's value is a view with an explicit length, 9 characters of name, a
                   // NUL and one byte, because a view made from the bare literal would end at the
                   // NUL.
                   return Join({TtaFile(), ApeTag({ApeItem("Title", "tone"),
                                                   ApeItem("Cover Art (Front)", kNamedCover,
                                                           kApeBinaryItem)})});
                 },
                 true},
        HandedOn{"ApeTagWithACutBinaryItem",
                 [] {
                   // The value has no NUL to end a file name, so nothing is left to be the item's
                   // contents.
                   return Join({TtaFile(), ApeTag({ApeItem("Data", "x", kApeBinaryItem)})});
                 },
                 true},
        HandedOn{"ApeTagTextBeyondTheFile",
                 [] {
                   Bytes tag = ApeTag({ApeItem("Title", "tone")});
                   // An item starts with the size of its value, so offset 0 of the tag holds the
                   // title's 4. Stating 1000 there runs past the end of the file, while the size
                   // in the footer stays right.
                   PatchLe32(tag, 0, 1000);
                   return Join({TtaFile(), tag});
                 },
                 true},
        HandedOn{"ApeTagBeyondTheBound",
                 [] {
                   // The item alone takes 4 + 4 + 7 + 1 + 70,000 = 70,016 bytes.
                   return Join({TtaFile(), ApeTag({ApeItem("Comment", std::string(70'000, 'a'))})});
                 },
                 true},
        HandedOn{"BehindId3v24WithFooterAndExtendedHeader",
                 [] {
                   return Join({Id3v2Tag(4, Title(4), 0, kId3v2FooterFlag | kId3ExtendedHeader),
                                TtaFile()});
                 },
                 false},
        HandedOn{"BehindAnId3v2TagBeyondTheRecognition",
                 [] {
                   return Join({Id3v2Tag(3, Title(3), 1 << 20), TtaFile()});
                 },
                 false}),
    [](const testing::TestParamInfo<HandedOn>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvelo::test
