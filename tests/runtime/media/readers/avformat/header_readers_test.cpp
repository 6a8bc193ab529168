// Reads the facts that pictures', video streams' and audio streams' own headers state, from
// small headers built field by field (or taken from the writers' files where the fields are
// variable-length codes), cut short, and of other kinds.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>

#include "runtime/media/readers/avformat/audio_headers.h"
#include "runtime/media/readers/avformat/picture_headers.h"
#include "runtime/media/readers/avformat/video_headers.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/scripted_platform/live_counts.h"

namespace tarvelo::test {
namespace {

using mediaplatform::avformat::AudioFacts;
using mediaplatform::avformat::PictureSize;

// Packs fields of the given widths, most significant bit first, into bytes (the last one
// padded with zeros).
Bytes Bits(std::initializer_list<std::pair<std::uint32_t, int>> fields) {
  // `used` counts the bits taken in the last byte. Starting at 8, as if a byte were full, makes
  // the first bit append one, and an empty list of fields gives no bytes.
  Bytes bytes;
  int used = 8;
  for (const auto& [value, width] : fields) {
    for (int bit = width - 1; bit >= 0; --bit) {
      if (used == 8) {
        bytes.push_back(0);
        used = 0;
      }
      // The shift binds tighter than the `&`, so this picks one bit of the value and puts it at
      // the highest free place. The fields {5, 3} and {1, 1} give the bits 1011 and so the byte
      // 0xB0.
      bytes.back() |= static_cast<BYTE>((value >> bit & 1) << (7 - used++));
    }
  }
  return bytes;
}

// Works on its own copy, so the shared constants stay whole. The size must not exceed that of the
// bytes, because `resize` would then lengthen them instead of cutting.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// One row for a reader of either kind of facts: pictures and video streams use it with
// PictureSize, audio streams with AudioFacts. The facts need an equality operator, since the whole
// optional is compared at once.
template <typename Facts>
struct HeaderCase {
  const char* testName;
  // Holds the reader under test, so that rows for different formats can share one table and one
  // test body.
  std::function<std::optional<Facts>(std::span<const BYTE>)> read;
  Bytes bytes;
  // Empty where the reader must refuse the bytes; a size or rate of zero would not count as a
  // refusal.
  std::optional<Facts> expected;
};

template <typename Facts>
void PrintTo(const HeaderCase<Facts>& c, std::ostream* out) {
  *out << c.testName;
}

// Reads the case's bytes: the facts expected, and nothing of the platform left alive.
template <typename Facts>
void ExpectItsFacts(const HeaderCase<Facts>& c) {
  // Comparing the optionals covers both outcomes: an empty one equals only another empty one, so a
  // reader that gives facts for a refused header fails here, as does one that gives none for a
  // good header.
  EXPECT_EQ(c.read(c.bytes), c.expected);
  EXPECT_EQ(Live(), LiveCounts{});
}

// Serves the tables whose rows have a `testName`. The instantiations name the row's type
// explicitly, as in NameOf<PictureCase>, because the macro takes a finished function and not a
// template.
template <typename Case>
std::string NameOf(const testing::TestParamInfo<Case>& info) {
  return info.param.testName;
}

// JPEG: a start marker, an APP0 segment and a baseline frame segment of 32x24.
const Bytes kApp0 = Join({{0xFF, 0xE0}, Be16(16), Text("JFIF"), Filler(10)});
// The length 11 counts itself (2 bytes), the precision (1), height and width (2 each), the
// component count (1) and one component (3), but not the marker. The height comes before the width
// in the segment, the reverse of PictureSize.
Bytes Sof(BYTE marker, std::uint16_t height, std::uint16_t width) {
  return Join({{0xFF, marker}, Be16(11), {8}, Be16(height), Be16(width), {1, 1, 0x11, 0}});
}
// 33 bytes: the start marker takes 2, the APP0 segment 18 and the frame segment 13. The frame's
// height lies at offset 25 and its width at 27, so cutting the last 6 bytes keeps the height and
// loses the width.
const Bytes kJpeg = Join({{0xFF, 0xD8}, kApp0, Sof(0xC0, 24, 32)});
// The signature takes 8 bytes, the chunk's length 4 and its type 4, so the width lies at offset 16
// and the height at 20. A cut at 20 therefore keeps the width alone, and a cut at 12 lets a row
// put another chunk type in place of IHDR. The data of 13 bytes is complete, and the chunk's
// checksum is left out.
const Bytes kPng = Join({{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A},
                         Be32(13),
                         Text("IHDR"),
                         Be32(32),
                         Be32(24),
                         {8, 6, 0, 0, 0}});
// The file header takes 14 bytes, so the info header's size lies at offset 14 and the picture's
// sizes at 18. The caller encodes `sizes` to suit the header: two 16-bit numbers for the 12-byte
// one, two 32-bit numbers for the 40-byte one.
Bytes Bmp(std::uint32_t headerSize, Bytes sizes) {
  return Join({Text("BM"), Le32(0), Le32(0), Le32(54), Le32(headerSize), sizes, Filler(16)});
}
// A FITS card is 80 characters, padded with spaces. The text must not be longer than that, because
// the subtraction is unsigned and would wrap to a huge count.
Bytes FitsCard(const std::string& text) { return Text(text + std::string(80 - text.size(), ' ')); }
// NAXIS1 is the fourth card and NAXIS2 the fifth, so a cut at 4 * 80 bytes keeps the columns and
// lets a row supply its own cards for the rows. The remark after the slash must not disturb the
// value 32.
const Bytes kFits =
    Join({FitsCard("SIMPLE  =                    T"), FitsCard("BITPIX  =                    8"),
          FitsCard("NAXIS   =                    2"),
          FitsCard("NAXIS1  =                   32 / columns"),
          FitsCard("NAXIS2  =                   24"), FitsCard("END")});
// Both the RIFF size and the chunk's size are left at zero, so the rows that expect a size need a
// reader that does not rely on them. The chunk's data begins at offset 20. `chunk` must have four
// characters, which is why the lossy one is written with a trailing space.
Bytes Webp(const char* chunk, Bytes data) {
  return Join({Text("RIFF"), Le32(0), Text("WEBP"), Text(chunk), Le32(0), data});
}

// Pictures' and video streams' headers alike give a size.
class AvformatPictureHeader : public testing::TestWithParam<HeaderCase<PictureSize>> {};

// Shared by the two instantiations below, StillPictures and VideoStreams; their prefixes keep the
// test names apart.
TEST_P(AvformatPictureHeader, GivesTheSizeThatTheHeaderStates) { ExpectItsFacts(GetParam()); }

using mediaplatform::avformat::ReadBmpSize;
using mediaplatform::avformat::ReadFitsSize;
using mediaplatform::avformat::ReadJpegSize;
using mediaplatform::avformat::ReadPngSize;
using mediaplatform::avformat::ReadWebpSize;
using PictureCase = HeaderCase<PictureSize>;
// Width and height differ, so a reader that swaps them fails.
constexpr PictureSize k32x24{32, 24};

// The refusals each break one rule: a JPEG segment length of 1 cannot even cover its own two
// bytes, a height of 0 leaves the size to a later segment, and a NAXIS2 card after END is outside
// the header. The top-down BMP states -24 rows and must give 24. WebP's extended and lossless
// forms store sizes less one, hence 31 and 23; the lossless form packs them in 14 bits each. The
// lossy form stores them as they are, and the low bit of its first byte, set in 0x91, marks an
// inter frame.
INSTANTIATE_TEST_SUITE_P(
    StillPictures, AvformatPictureHeader,
    testing::Values(
        PictureCase{"JpegBaseline", ReadJpegSize, kJpeg, k32x24},
        PictureCase{"JpegProgressiveAfterFill", ReadJpegSize,
                    Join({{0xFF, 0xD8}, kApp0, {0xFF}, Sof(0xC2, 1080, 1920)}),
                    PictureSize{1920, 1080}},
        PictureCase{"JpegAfterAnEndAndStartPair", ReadJpegSize,
                    Join({{0xFF, 0xD8, 0xFF, 0xD9}, kJpeg}), k32x24},
        PictureCase{"JpegScanBeforeAnyFrame", ReadJpegSize,
                    Join({{0xFF, 0xD8}, kApp0, {0xFF, 0xDA}, Be16(8), Sof(0xC0, 24, 32)}),
                    std::nullopt},
        PictureCase{"JpegHeightLeftToALaterSegment", ReadJpegSize,
                    Join({{0xFF, 0xD8}, Sof(0xC0, 0, 32)}), std::nullopt},
        PictureCase{"JpegCutInItsFrame", ReadJpegSize, Cut(kJpeg, kJpeg.size() - 6), std::nullopt},
        PictureCase{"JpegSegmentShorterThanItsLength", ReadJpegSize,
                    Join({{0xFF, 0xD8, 0xFF, 0xE0}, Be16(1), Sof(0xC0, 24, 32)}), std::nullopt},
        PictureCase{"NotAJpeg", ReadJpegSize, kPng, std::nullopt},
        PictureCase{"Png", ReadPngSize, kPng, k32x24},
        PictureCase{"PngCutInItsHeader", ReadPngSize, Cut(kPng, 20), std::nullopt},
        PictureCase{"PngOtherFirstChunk", ReadPngSize,
                    Join({Cut(kPng, 12), Text("IDAT"), Be32(32), Be32(24)}), std::nullopt},
        PictureCase{"BmpInfoHeaderTopDown", ReadBmpSize,
                    Bmp(40, Join({Le32(32), Le32(static_cast<std::uint32_t>(-24))})), k32x24},
        PictureCase{"BmpCoreHeader", ReadBmpSize, Bmp(12, Join({Le16(32), Le16(24)})), k32x24},
        PictureCase{"BmpUnknownHeader", ReadBmpSize, Bmp(16, Join({Le32(32), Le32(24)})),
                    std::nullopt},
        PictureCase{"BmpZeroWidth", ReadBmpSize, Bmp(40, Join({Le32(0), Le32(24)})), std::nullopt},
        PictureCase{"Fits", ReadFitsSize, kFits, k32x24},
        PictureCase{"FitsWithoutRows", ReadFitsSize,
                    Join({Cut(kFits, 4 * 80), FitsCard("END"), FitsCard("NAXIS2  = 24")}),
                    std::nullopt},
        PictureCase{"FitsNotANumber", ReadFitsSize,
                    Join({Cut(kFits, 4 * 80), FitsCard("NAXIS2  =                  24x")}),
                    std::nullopt},
        PictureCase{"WebpExtendedCanvas", ReadWebpSize,
                    Webp("VP8X", Join({Le32(0), {31, 0, 0, 23, 0, 0}})), k32x24},
        PictureCase{"WebpLossless", ReadWebpSize, Webp("VP8L", Join({{0x2F}, Le32(31 | 23 << 14)})),
                    k32x24},
        PictureCase{"WebpLossy", ReadWebpSize,
                    Webp("VP8 ", Join({{0x90, 0x0D, 0x00, 0x9D, 0x01, 0x2A}, Le16(32), Le16(24)})),
                    k32x24},
        PictureCase{"WebpLossyInterFrame", ReadWebpSize,
                    Webp("VP8 ", Join({{0x91, 0x0D, 0x00, 0x9D, 0x01, 0x2A}, Le16(32), Le16(24)})),
                    std::nullopt},
        PictureCase{"WebpCutInItsCanvas", ReadWebpSize, Webp("VP8X", Join({Le32(0), {31, 0, 0}})),
                    std::nullopt}),
    NameOf<PictureCase>);

// A TIFF header pointing at the directory, and a directory of three entries whose sizes are
// given as SHORT and LONG values.
Bytes TiffDirectory(bool little, std::uint16_t widthType) {
  // Numbers go through these two helpers, so the whole directory is in one byte order, which must
  // match the mark in the row's header.
  const auto u16 = [little](std::uint16_t v) { return little ? Le16(v) : Be16(v); };
  const auto u32 = [little](std::uint32_t v) { return little ? Le32(v) : Be32(v); };
  // An entry's value field is 4 bytes wide and a SHORT sits in its first two, in either byte
  // order, so the filler follows the number. The other types get a 32-bit 32, which leaves the
  // type alone to make the reader refuse type 5.
  const Bytes widthValue = widthType == 3 ? Join({u16(32), Filler(2)}) : u32(32);
  // The count of 3 is followed by entries of 12 bytes (tag, type, count, value) and a zero for no
  // next directory, 42 bytes in all. Tag 256 is the width and 257 the height; 259, the
  // compression, comes first as an entry to be passed over. A cut at 20 bytes ends inside the
  // width's entry, which begins at 14.
  return Join({u16(3), u16(259), u16(3), u32(1), Join({u16(1), Filler(2)}), u16(256),
               u16(widthType), u32(1), widthValue, u16(257), u16(4), u32(1), u32(24), u32(0)});
}

// Header and directory are separate bytes because two functions read them. The stated offset is
// therefore only compared, not followed, and may be 2000 with a directory of 42 bytes.
struct TiffCase {
  const char* testName;
  Bytes header;
  Bytes directory;
  // Empty where the header itself must be refused; `expected` is then left unread.
  std::optional<std::uint32_t> offset;
  // May be empty although `offset` is set: the header is good and the directory is not.
  std::optional<PictureSize> expected;
};

void PrintTo(const TiffCase& c, std::ostream* out) { *out << c.testName; }

class AvformatTiffHeader : public testing::TestWithParam<TiffCase> {};

TEST_P(AvformatTiffHeader, FindsTheDirectoryAndItsSizeInEitherByteOrder) {
  const TiffCase& c = GetParam();
  const auto directory = mediaplatform::avformat::ReadTiffHeader(c.header);
  // Must be fatal: the block below dereferences `c.offset` on the strength of `directory` alone.
  ASSERT_EQ(directory.has_value(), c.offset.has_value());
  if (directory) {
    EXPECT_EQ(directory->offset, *c.offset);
    // The byte order found in the header decides how the directory is read, so a wrong one shows
    // up here as a wrong or missing size.
    EXPECT_EQ(mediaplatform::avformat::ReadTiffDirectorySize(c.directory, directory->littleEndian),
              c.expected);
  }
  EXPECT_EQ(Live(), LiveCounts{});
}

// The mark is II for little endian or MM for big endian, then the number 42 in that order;
// NotATiff differs from a good header only in its 43.
INSTANTIATE_TEST_SUITE_P(
    Tiff, AvformatTiffHeader,
    testing::Values(
        TiffCase{"LittleEndianShortWidth", Join({Text("II"), Le16(42), Le32(2000)}),
                 TiffDirectory(true, 3), 2000u, k32x24},
        TiffCase{"BigEndianLongWidth", Join({Text("MM"), Be16(42), Be32(8)}),
                 TiffDirectory(false, 4), 8u, k32x24},
        TiffCase{"DirectoryCutShort", Join({Text("II"), Le16(42), Le32(8)}),
                 Cut(TiffDirectory(true, 3), 20), 8u, std::nullopt},
        TiffCase{"WidthOfAnotherType", Join({Text("II"), Le16(42), Le32(8)}),
                 TiffDirectory(true, 5), 8u, std::nullopt},
        TiffCase{
            "NotATiff", Join({Text("II"), Le16(43), Le32(8)}), {}, std::nullopt, std::nullopt}),
    NameOf<TiffCase>);

// DNxHD: a header of 0x170 bytes with its prefix, frame kind, sizes and macroblock rows.
Bytes Dnxhd(BYTE kind, BYTE frame, std::uint16_t height, std::uint16_t width, std::uint16_t rows) {
  // The fillers are written as differences of offsets: the height lands at 0x18, the width at 0x1A
  // and the macroblock rows at 0x16C, and the last two bytes bring the whole to 0x170. A change to
  // a field's width has to be matched in the filler after it.
  return Join({{0x00, 0x00, 0x02, 0x80, kind, frame},
               Filler(0x18 - 6),
               Be16(height),
               Be16(width),
               Filler(0x16C - 0x1C),
               Be16(rows),
               Filler(2)});
}
// H.261: a picture start code, a temporal reference and the picture type's flags.
Bytes H261(bool cif) { return Bits({{0x00010, 20}, {0, 5}, {0, 3}, {cif, 1}, {0, 2}}); }
// The VC-2 encoder's parse info and sequence header of 32x24 (a custom size, interleaved
// exp-Golomb codes).
const Bytes kDirac = {'B',  'B',  'C',  'D',  0x00, 0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00,
                      0x00, 0x70, 0x87, 0x00, 0x68, 0x3F, 0xC5, 0x9C, 0x95, 0xFF, 0xC0, 0x42};
// The AV1 encoder's temporal delimiter and sequence header OBU of 32x24.
const Bytes kAv1Sequence = {0x0A, 0x0C, 0x20, 0x00, 0x00, 0x02, 0x27,
                            0xEE, 0x6D, 0x7C, 0x90, 0x10, 0xD0, 0x02};
// 0x12 is an OBU header of type 2 with the flag that a size follows, and that size is 0. The
// sequence headers begin with 0x0A, type 1 with the same flag.
const Bytes kTemporalDelimiter = {0x12, 0x00};
// A sequence header with timing and decoder model information and two operating points, of a
// 1920x1080 picture.
const Bytes kAv1Timed = [] {
  // Several fields exist or have their width only because of earlier ones, so none can change
  // alone. The 9 makes the two buffer delays 10 bits wide, the 1 before 0x103 means two operating
  // points, and level 8, being above 7, brings a tier bit that the second point's level 4 lacks.
  // The 0b011 is a variable-length code of three bits. Each 10 near the end announces 11 bits for
  // a size stored less one, 1919 and 1079.
  const Bytes payload =
      Bits({{0, 3},     {0, 1},      {0, 1},     {1, 1},      {1001, 32}, {60000, 32}, {1, 1},
            {0b011, 3}, {1, 1},      {9, 5},     {1, 32},     {31, 5},    {31, 5},     {1, 1},
            {1, 5},     {0x103, 12}, {8, 5},     {1, 1},      {1, 1},     {100, 10},   {100, 10},
            {0, 1},     {1, 1},      {3, 4},     {0x001, 12}, {4, 5},     {0, 1},      {0, 1},
            {10, 4},    {10, 4},     {1919, 11}, {1079, 11},  {0, 8}});
  // The size fits one byte of the variable-length form only while it is below 128; the 230 bits
  // above pack into 29 bytes.
  return Join({{0x0A, static_cast<BYTE>(payload.size())}, payload});
}();

using mediaplatform::avformat::ReadAv1Size;
using mediaplatform::avformat::ReadDiracSize;
using mediaplatform::avformat::ReadDnxhdSize;
using mediaplatform::avformat::ReadH261Size;

// One field of a DNxHD pair states 540 rows and must give the frame's 1080. H.261 has no size
// field, so its one flag chooses between 176x144 and 352x288. The Dirac cut at 16 leaves 3 bytes
// after the parse info's 13. An AV1 configuration record has 4 bytes before its OBUs. The header
// 0x08 lacks the size flag, and the sequence cut to 10 bytes claims 12 of payload with 8 left.
INSTANTIATE_TEST_SUITE_P(
    VideoStreams, AvformatPictureHeader,
    testing::Values(
        PictureCase{"Dnxhd", ReadDnxhdSize, Dnxhd(1, 0, 1080, 1920, 68), PictureSize{1920, 1080}},
        PictureCase{"DnxhrVariableSize", ReadDnxhdSize, Dnxhd(3, 0, 128, 256, 8),
                    PictureSize{256, 128}},
        PictureCase{"DnxhdOneFieldOfTwo", ReadDnxhdSize, Dnxhd(1, 2, 540, 1920, 34),
                    PictureSize{1920, 1080}},
        PictureCase{"DnxhdUnknownPrefix", ReadDnxhdSize, Dnxhd(4, 0, 128, 256, 8), std::nullopt},
        PictureCase{"DnxhdCutShort", ReadDnxhdSize, Cut(Dnxhd(1, 0, 1080, 1920, 68), 0x100),
                    std::nullopt},
        PictureCase{"H261Qcif", ReadH261Size, H261(false), PictureSize{176, 144}},
        PictureCase{"H261Cif", ReadH261Size, H261(true), PictureSize{352, 288}},
        PictureCase{"H261WithoutStartCode", ReadH261Size, Bits({{0x00011, 20}, {0, 12}}),
                    std::nullopt},
        PictureCase{"DiracCustomSize", ReadDiracSize, kDirac, k32x24},
        PictureCase{"DiracOtherParseCode", ReadDiracSize,
                    Join({Cut(kDirac, 4), {0x08}, Bytes(kDirac.begin() + 5, kDirac.end())}),
                    std::nullopt},
        PictureCase{"DiracCutInItsHeader", ReadDiracSize, Cut(kDirac, 16), std::nullopt},
        PictureCase{"Av1Obus", ReadAv1Size, Join({kTemporalDelimiter, kAv1Sequence}), k32x24},
        PictureCase{"Av1ConfigurationRecord", ReadAv1Size,
                    Join({{0x81, 0x00, 0x0C, 0x00}, kAv1Sequence}), k32x24},
        PictureCase{"Av1TimingAndOperatingPoints", ReadAv1Size, kAv1Timed, PictureSize{1920, 1080}},
        PictureCase{"Av1NoSequenceHeader", ReadAv1Size,
                    Join({kTemporalDelimiter, kTemporalDelimiter}), std::nullopt},
        PictureCase{"Av1ObuWithoutItsSize", ReadAv1Size, Join({{0x08}, Cut(kAv1Sequence, 12)}),
                    std::nullopt},
        PictureCase{"Av1SizeBeyondTheBytes", ReadAv1Size, Cut(kAv1Sequence, 10), std::nullopt}),
    NameOf<PictureCase>);

// DTS: a core frame header of 512 samples in 16 blocks, of the given AMODE, SFREQ and LFF.
Bytes DtsCore(std::uint32_t amode, std::uint32_t sfreq, std::uint32_t lff) {
  // The fields add up to 96 bits. AMODE begins at bit 60, SFREQ at 66 and LFF at 85, so a cut at 9
  // bytes keeps the first two whole and loses the LFF. Counts are stored less one: 15 stands for
  // 16 blocks of 32 samples, which makes the 512.
  return Bits({{0x7FFE, 16},
               {0x8001, 16},
               {1, 1},
               {31, 5},
               {0, 1},
               {15, 7},
               {1023, 14},
               {amode, 6},
               {sfreq, 4},
               {15, 5},
               {0, 10},
               {lff, 2},
               {0, 9}});
}
// AC-3 in S/PDIF: a burst preamble of data type `type`, then an AC-3 frame's header with its
// 16-bit words' bytes swapped. Stereo (acmod 2) has its surround mode before lfeon, three front
// channels and surround ones (acmod 7) their two mix levels.
Bytes SpdifAc3(BYTE type, std::uint32_t fscod, std::uint32_t acmod, std::uint32_t lfeon) {
  // Holds for the acmod values 2 and 7 that the rows use; others may have another number of bits
  // here, which would shift lfeon.
  const int mixBits = acmod == 2 ? 2 : 4;
  Bytes frame = Bits({{0x0B77, 16},
                      {0, 16},
                      {fscod, 2},
                      {20, 6},
                      {8, 5},
                      {0, 3},
                      {acmod, 3},
                      {0, mixBits},
                      {lfeon, 1},
                      {0, 12}});
  // Turns 0x0B 0x77 into 0x77 0x0B, and so on by pairs. The frame packs into 9 bytes, so the bound
  // `i + 1` keeps the swap inside it and leaves the last byte, which is zero, in place.
  for (std::size_t i = 0; i + 1 < frame.size(); i += 2) std::swap(frame[i], frame[i + 1]);
  // The preamble is 8 bytes, its words little endian like the swapped frame after it. A cut at 12
  // bytes thus leaves 4 of the frame, its sync word and checksum, and ends before the rate.
  return Join({{0x72, 0xF8, 0x1F, 0x4E, type, 0x00}, Le16(0x1800), frame});
}

class AvformatAudioHeader : public testing::TestWithParam<HeaderCase<AudioFacts>> {};

// Channels include the low-frequency one, so five channels and an LFE are expected as 6.
TEST_P(AvformatAudioHeader, GivesTheChannelsAndRateThatTheHeaderStates) {
  ExpectItsFacts(GetParam());
}

using mediaplatform::avformat::ReadDtsCoreFacts;
using mediaplatform::avformat::ReadSpdifAc3Facts;
using AudioCase = HeaderCase<AudioFacts>;

// DTS arrangement 9 has five channels, and SFREQ 13 and 8 mean 48000 and 44100 Hz; 4 is no valid
// rate, 3 no valid LFF, and arrangement 12 is left to the encoder's own definition. AC-3 rate
// codes 0 and 1 mean 48000 and 44100 Hz, and 3 is reserved. The preamble is found after 6 bytes of
// padding but not after 1, since S/PDIF data is a run of 16-bit words and the sync must begin on
// one.
INSTANTIATE_TEST_SUITE_P(
    AudioStreams, AvformatAudioHeader,
    testing::Values(
        AudioCase{"DtsStereo", ReadDtsCoreFacts, DtsCore(2, 13, 0), AudioFacts{2, 48000}},
        AudioCase{"DtsFiveChannelsAndLfe", ReadDtsCoreFacts, DtsCore(9, 8, 1),
                  AudioFacts{6, 44100}},
        AudioCase{"DtsArrangementOfItsOwn", ReadDtsCoreFacts, DtsCore(12, 13, 0), std::nullopt},
        AudioCase{"DtsNoRate", ReadDtsCoreFacts, DtsCore(2, 4, 0), std::nullopt},
        AudioCase{"DtsInvalidLfe", ReadDtsCoreFacts, DtsCore(2, 13, 3), std::nullopt},
        AudioCase{"DtsCutShort", ReadDtsCoreFacts, Cut(DtsCore(2, 13, 0), 9), std::nullopt},
        AudioCase{
            "DtsLittleEndianWords", ReadDtsCoreFacts, {0xFE, 0x7F, 0x01, 0x80, 0, 0}, std::nullopt},
        AudioCase{"SpdifAc3Stereo", ReadSpdifAc3Facts, SpdifAc3(1, 0, 2, 0), AudioFacts{2, 48000}},
        AudioCase{"SpdifAc3FiveOneAfterPadding", ReadSpdifAc3Facts,
                  Join({Filler(6), SpdifAc3(1, 1, 7, 1)}), AudioFacts{6, 44100}},
        AudioCase{"SpdifOtherDataType", ReadSpdifAc3Facts, SpdifAc3(11, 0, 2, 0), std::nullopt},
        AudioCase{"SpdifAc3ReservedRate", ReadSpdifAc3Facts, SpdifAc3(1, 3, 2, 0), std::nullopt},
        AudioCase{"SpdifPreambleAtAnOddOffset", ReadSpdifAc3Facts,
                  Join({Filler(1), SpdifAc3(1, 0, 2, 0)}), std::nullopt},
        AudioCase{"SpdifFrameCutShort", ReadSpdifAc3Facts, Cut(SpdifAc3(1, 0, 2, 0), 12),
                  std::nullopt}),
    NameOf<AudioCase>);

}  // namespace
}  // namespace tarvelo::test
