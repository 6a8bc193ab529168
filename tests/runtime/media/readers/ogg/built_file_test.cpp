// Feeds the Ogg reader files built in memory, page by page with their CRCs: whole, chained,
// multiplexed, damaged and unfamiliar. Each that the reader describes libavformat describes the
// same; each that it cannot describe as a whole is left to libavformat (VFW_E_UNKNOWN_FILE_TYPE,
// the layout untouched); no read leaves the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/media/readers/ogg/ogg_layout.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/ogg_page_builder.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

// Builds small Ogg files from packets and pages, runs each through the Ogg reader and checks the
// status and number of streams stated in its row. Helpers at the bottom make header packets, those
// above them wrap packets into pages, and the two tables join pages into files, one table for
// files the reader describes and one for those it declines. Pages belong together by serial, so
// streams sharing a file need different ones, and sequence numbers run on within a serial. A last
// test varies the length of one page to exercise the CRC check.
constexpr std::uint32_t kOpusSerial = 0x1001;
constexpr std::uint32_t kSpeexSerial = 0x2002;
constexpr std::uint32_t kTheoraSerial = 0x3003;
constexpr std::uint32_t kSkeletonSerial = 0x4004;

// The vendor string behind its 32-bit length, then a count of zero user comments: 4 + 7 + 4 = 15
// bytes for "builder". Opus and Theora put their own magic in front; Speex takes the block bare.
Bytes Comments(std::string_view vendor) {
  return Join({Le32(static_cast<std::uint32_t>(vendor.size())), Text(vendor), Le32(0)});
}

// 19 bytes: version 1, channels, a pre-skip of 312, the input rate, no gain, and mapping family 0.
// The 44,100 only records the source's rate; Opus granule positions count at 48 kHz whatever it
// says.
Bytes OpusHead(BYTE channels = 2) {
  return Join({Text("OpusHead"), Bytes{1, channels}, Le16(312), Le32(44100), Le16(0), Bytes{0}});
}
// The packet is 8 + 15 = 23 bytes long.
Bytes OpusTags() { return Join({Text("OpusTags"), Comments("builder")}); }
// A packet of one 20 ms frame: 960 samples at 48 kHz.
Bytes OpusFrame() { return Bytes{0xF8, 0x11, 0x22}; }

// The granule is the caller's, not derived from frames, so that a case can state an end that the
// packets do not add up to. It is the position at the end of the page's last packet.
Bytes OpusData(std::uint32_t serial, std::uint32_t sequence, BYTE flags, std::uint64_t granule,
               int frames) {
  return OggPage({.serial = serial, .sequence = sequence, .flags = flags, .granule = granule},
                 std::vector<Bytes>(static_cast<std::size_t>(frames), OpusFrame()));
}

// Uses up sequence numbers 0 and 1, so a stream's data pages go on from 2.
Bytes OpusHeaders(std::uint32_t serial = kOpusSerial) {
  return Join({OggPage({.serial = serial, .sequence = 0, .flags = kOggFirst}, {OpusHead()}),
               OggPage({.serial = serial, .sequence = 1}, {OpusTags()})});
}

// Three frames end at 3 x 960 = 2,880. Two more would reach 4,800, but the last page states 4,000:
// its final 800 samples are trimmed, as Ogg Opus lets a last page do.
Bytes OpusFile() {
  return Join({OpusHeaders(), OpusData(kOpusSerial, 2, 0, 2880, 3),
               OpusData(kOpusSerial, 3, kOggLast, 4000, 2)});
}

// An 80-byte header, as its own size field says: 8 of magic, a version string filled up to 20, and
// thirteen 32-bit fields. The rate is 8,000 Hz and 0xFFFFFFFF is -1, a bit rate left unknown.
// Defaults give 160 samples a packet, or 20 ms.
Bytes SpeexHeader(std::uint32_t channels = 1, std::uint32_t frameSize = 160,
                  std::uint32_t frames = 1) {
  return Join({Text("Speex   "), Text("1.2.1"), Filler(15), Le32(1), Le32(80), Le32(8000), Le32(0),
               Le32(4), Le32(channels), Le32(0xFFFFFFFF), Le32(frameSize), Le32(0), Le32(frames),
               Le32(0), Le32(0), Le32(0)});
}

// Speex of two data pages, its first of three packets.
Bytes SpeexFile(const Bytes& header) {
  // The granules suit the default header: 3 x 160 = 480, then 480 + 2 x 160 = 800, so the first
  // page starts at 0. They stay the same whatever header is passed. With a frame size of
  // 0x60000000, three packets make 0x120000000, which leaves 0x20000000 in 32 bits.
  return Join({OggPage({.serial = kSpeexSerial, .flags = kOggFirst}, {header}),
               OggPage({.serial = kSpeexSerial, .sequence = 1}, {Comments("builder")}),
               OggPage({.serial = kSpeexSerial, .sequence = 2, .granule = 480},
                       std::vector<Bytes>(3, Filler(38, 0x1D))),
               OggPage({.serial = kSpeexSerial, .sequence = 3, .flags = kOggLast, .granule = 800},
                       std::vector<Bytes>(2, Filler(38, 0x1D)))});
}

// The identification header of Theora 3.2.revision: 32x24 of 2x2 macroblocks at 25 fps, square
// pixels, a granule shift of 6.
Bytes TheoraIdentification(BYTE revision) {
  // The last two bytes are packed bits: 0x00C0 is six bits of quality (0), five of granule shift
  // (00110, or 6), two of pixel format (0, 4:2:0) and three reserved. TheoraData shifts by the
  // same 6, so the two must change together. The coded frame is 32x32, of which the picture shows
  // 24 rows.
  return Join({Bytes{0x80}, Text("theora"), Bytes{3, 2, revision}, Be16(2), Be16(2),
               Bytes{0, 0, 32, 0, 0, 24, 0, 0}, Be32(25), Be32(1), Bytes{0, 0, 1, 0, 0, 1},
               Bytes{0, 0, 0, 0}, Bytes{0x00, 0xC0}});
}

// Comment and setup packets share the second page, so data starts at sequence 2. The setup packet
// is filler behind its magic: enough for a layout, but nothing a decoder could use.
Bytes TheoraHeaders(BYTE revision) {
  return Join(
      {OggPage({.serial = kTheoraSerial, .flags = kOggFirst}, {TheoraIdentification(revision)}),
       OggPage({.serial = kTheoraSerial, .sequence = 1},
               {Join({Bytes{0x81}, Text("theora"), Comments("builder")}),
                Join({Bytes{0x82}, Text("theora"), Filler(40, 0x5A)})})});
}

// Frames as their granule positions count them: a key frame's number above the shift of 6.
Bytes TheoraData(std::uint32_t sequence, BYTE flags, std::uint64_t keyFrame, std::uint64_t since,
                 int frames) {
  // The shift binds before the OR: key frame 5 and 2 frames since give 5 x 64 + 2 = 322. since
  // must stay below 64, or it would run into the key frame's number. The packets' first byte,
  // 0x30, has its top bit clear, which marks frame data; header packets start at 0x80.
  return OggPage({.serial = kTheoraSerial,
                  .sequence = sequence,
                  .flags = flags,
                  .granule = keyFrame << 6 | since},
                 std::vector<Bytes>(static_cast<std::size_t>(frames), Bytes{0x30, 0x01}));
}

// Twelve frames over three pages, a key frame opening each: 0 + 4 ends five frames, 5 + 2 the next
// three, 8 + 3 the last four. Both revisions get the same granules, so the two cases differ in the
// version byte alone.
Bytes TheoraFile(BYTE revision) {
  return Join({TheoraHeaders(revision), TheoraData(2, 0, 0, 4, 5), TheoraData(3, 0, 5, 2, 3),
               TheoraData(4, kOggLast, 8, 3, 4)});
}

// The 64-byte header of Skeleton 3.0: presentation time and base time are both 0/1000, and the 20
// bytes at the end are left for a UTC time.
Bytes Fishead() {
  return Join({Text("fishead"), Bytes{0}, Le16(3), Le16(0), Le64(0), Le64(1000), Le64(0),
               Le64(1000), Filler(20)});
}
// The 44 is the distance from that field itself, at byte 8, to the message headers, which so begin
// at byte 52. The 2 counts the Opus header packets, and 48000/1 is the granule rate: a start
// granule of 960 is 20 ms.
Bytes Fisbone(std::uint32_t serial, std::uint64_t startGranule) {
  return Join({Text("fisbone"), Bytes{0}, Le32(44), Le32(serial), Le32(2), Le64(48000), Le64(1),
               Le64(startGranule), Le32(0), Bytes{2}, Filler(3),
               Text("Content-Type: audio/opus\r\n")});
}

// Flips one byte of a page's body, so that its CRC no longer holds.
Bytes Damaged(Bytes bytes, std::size_t offset) {
  // XOR changes the byte whatever it holds, and the length stays the same. Byte 60 of OpusFile
  // lies in the OpusTags page, as the first page takes 27 + 1 + 19 = 47 bytes; the CRC covers a
  // page's header as well as its body. Two bytes before the end, the last packet's 0x11 becomes
  // 0x51.
  bytes[offset] ^= 0x40;
  return bytes;
}

Bytes CutAt(Bytes bytes, std::size_t size) {
  // size must not pass the present length, or resize would add zeros instead of cutting. Four
  // bytes off OpusFile take the last 3-byte packet and one byte of the packet before it, which
  // leaves the page of granule 2,880 as the last whole one.
  bytes.resize(size);
  return bytes;
}

using Case = BuiltFileCase;

// The last value of a row is the number of streams expected in the layout: a chained stream that
// replaces the first adds none, while a Skeleton stream counts as one.
const Case kDescribed[] = {
    {"opus", [] { return OpusFile(); }, S_OK, 1},
    {"opus_cut_inside_its_last_page", [] { return CutAt(OpusFile(), OpusFile().size() - 4); }, S_OK,
     1},
    // The second stream replaces the first at the end: the file is timed by its last page.
    {"opus_chained_to_opus",
     [] {
       // The second link has a serial of its own and starts again at sequence 0 and granule 0, so
       // its ten frames end at 9,600 and not at 4,000 + 9,600.
       return Join({OpusFile(), OpusHeaders(0x1002), OpusData(0x1002, 2, kOggLast, 9600, 10)});
     },
     S_OK, 1},
    {"opus_and_speex_multiplexed",
     [] {
       // Ogg wants the first pages of all multiplexed streams ahead of any other page. The Speex
       // granule 1,600 closes two packets of 160, so that stream starts at 1,280, or 160 ms. It
       // also ends later than Opus: 4,000 at 8 kHz is 0.5 s, against 4,800 at 48 kHz, 0.1 s.
       return Join(
           {OggPage({.serial = kOpusSerial, .flags = kOggFirst}, {OpusHead()}),
            OggPage({.serial = kSpeexSerial, .flags = kOggFirst}, {SpeexHeader()}),
            OggPage({.serial = kOpusSerial, .sequence = 1}, {OpusTags()}),
            OggPage({.serial = kSpeexSerial, .sequence = 1}, {Comments("builder")}),
            OpusData(kOpusSerial, 2, 0, 2880, 3),
            OggPage({.serial = kSpeexSerial, .sequence = 2, .granule = 1600},
                    {Filler(38, 0x1D), Filler(38, 0x1D)}),
            OpusData(kOpusSerial, 3, kOggLast, 4800, 2),
            OggPage({.serial = kSpeexSerial, .sequence = 3, .flags = kOggLast, .granule = 4000},
                    {Filler(38, 0x1D)})});
     },
     S_OK, 2},
    // A Speex stream chained after Opus data: libavformat reads Opus alone, and stops reading
    // the end at the Speex stream's first page.
    {"speex_after_opus_data",
     [] {
       // The Opus sequence runs on from 2 to 3 around the Speex page, so that page alone
       // interrupts it. The granules on either side differ, 960 and 1,920, so reading past the
       // Speex page would give another duration.
       return Join({OpusHeaders(), OpusData(kOpusSerial, 2, 0, 960, 1),
                    OggPage({.serial = kSpeexSerial, .flags = kOggFirst}, {SpeexHeader()}),
                    OpusData(kOpusSerial, 3, kOggLast, 1920, 1)});
     },
     S_OK, 1},
    // libavformat takes the first page's packets off its granule position.
    {"speex", [] { return SpeexFile(SpeexHeader()); }, S_OK, 1},
    // A frame size (with no count of frames) whose three packets pass 32 bits, in which
    // libavformat counts them.
    {"speex_of_a_count_past_32_bits", [] { return SpeexFile(SpeexHeader(1, 0x60000000, 0)); }, S_OK,
     1},
    // A fisbone's start granule, which libavformat takes off the stream's duration.
    {"skeleton_and_opus",
     [] {
       // Both first pages lead, then the fisbone, then the empty packet that ends the Skeleton
       // stream, all before OpusTags. The Opus granules are those of whole frames: 2,880 + 5 x 960
       // = 7,680.
       return Join(
           {OggPage({.serial = kSkeletonSerial, .flags = kOggFirst}, {Fishead()}),
            OggPage({.serial = kOpusSerial, .flags = kOggFirst}, {OpusHead()}),
            OggPage({.serial = kSkeletonSerial, .sequence = 1}, {Fisbone(kOpusSerial, 960)}),
            OggPage({.serial = kSkeletonSerial, .sequence = 2, .flags = kOggLast}, {Bytes{}}),
            OggPage({.serial = kOpusSerial, .sequence = 1}, {OpusTags()}),
            OpusData(kOpusSerial, 2, 0, 2880, 3), OpusData(kOpusSerial, 3, kOggLast, 7680, 5)});
     },
     S_OK, 2},
    // Theora from 3.2.1 numbers its first frame 0; earlier versions 1.
    {"theora_3_2_1", [] { return TheoraFile(1); }, S_OK, 1},
    {"theora_3_2_0", [] { return TheoraFile(0); }, S_OK, 1},
    {"theora_and_opus_multiplexed",
     [] {
       // TheoraHeaders joins its first page and its second, so the block must follow the OpusHead
       // page; put before it, an Opus first page would come after a Theora page that is not a
       // first one.
       const Bytes theora = TheoraHeaders(1);
       return Join({OggPage({.serial = kOpusSerial, .flags = kOggFirst}, {OpusHead()}), theora,
                    OggPage({.serial = kOpusSerial, .sequence = 1}, {OpusTags()}),
                    TheoraData(2, 0, 0, 4, 5), OpusData(kOpusSerial, 2, 0, 2880, 3),
                    TheoraData(3, kOggLast, 5, 3, 4), OpusData(kOpusSerial, 3, kOggLast, 4000, 2)});
     },
     S_OK, 2},
};

// Rows give no stream count, as a declined file has no layout to count in. Most are a valid small
// file with one thing changed, so a row that starts to pass as S_OK points at the check that was
// lost.
const Case kLeftToLibavformat[] = {
    {"opus_with_a_damaged_header_page", [] { return Damaged(OpusFile(), 60); },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"opus_with_a_damaged_last_page", [] { return Damaged(OpusFile(), OpusFile().size() - 2); },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"opus_with_bytes_between_pages",
     [] {
       // The pages around the filler are whole and their sequence numbers run on from 1 to 2: the
       // seven stray bytes are the one irregularity.
       return Join({OpusHeaders(), Filler(7, 0xEE), OpusData(kOpusSerial, 2, kOggLast, 960, 1)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    // libavformat searches the end again from inside the last page, where a page may hide.
    {"opus_with_bytes_after_its_last_page",
     [] {
       return Join({OpusFile(), Filler(9, 0xEE)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    // libavformat times the Skeleton stream by its pages' granule positions.
    {"skeleton_timed_by_its_pages",
     [] {
       // The same pages as skeleton_and_opus but for the granule of 5 on the fisbone's page, which
       // alone turns the result from described to declined.
       return Join(
           {OggPage({.serial = kSkeletonSerial, .flags = kOggFirst}, {Fishead()}),
            OggPage({.serial = kOpusSerial, .flags = kOggFirst}, {OpusHead()}),
            OggPage({.serial = kSkeletonSerial, .sequence = 1, .granule = 5},
                    {Fisbone(kOpusSerial, 960)}),
            OggPage({.serial = kSkeletonSerial, .sequence = 2, .flags = kOggLast}, {Bytes{}}),
            OggPage({.serial = kOpusSerial, .sequence = 1}, {OpusTags()}),
            OpusData(kOpusSerial, 2, 0, 2880, 3), OpusData(kOpusSerial, 3, kOggLast, 7680, 5)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"page_of_version_1",
     [] {
       // Ogg defines version 0 alone.
       return Join(
           {OggPage({.serial = kOpusSerial, .flags = kOggFirst, .version = 1}, {OpusHead()}),
            OggPage({.serial = kOpusSerial, .sequence = 1}, {OpusTags()}),
            OpusData(kOpusSerial, 2, kOggLast, 960, 1)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"first_page_of_unknown_flags",
     [] {
       // Ogg defines the flag bits 0x01, 0x02 and 0x04 (continued, first, last); 0x08 has no
       // meaning.
       return Join({OggPage({.serial = kOpusSerial, .flags = kOggFirst | 0x08}, {OpusHead()}),
                    OggPage({.serial = kOpusSerial, .sequence = 1}, {OpusTags()}),
                    OpusData(kOpusSerial, 2, kOggLast, 960, 1)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"celt",
     [] {
       // Sound paging around a codec that the reader does not describe, told by the first packet's
       // opening bytes. The Dirac and OGM rows below work the same way.
       return Join({OggPage({.flags = kOggFirst}, {Join({Text("CELT    "), Filler(52)})}),
                    OggPage({.sequence = 1, .flags = kOggLast, .granule = 256}, {Filler(20, 1)})});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"dirac",
     [] {
       return Join({OggPage({.flags = kOggFirst}, {Join({Text("BBCD"), Filler(20)})}),
                    OggPage({.sequence = 1, .flags = kOggLast, .granule = 256}, {Filler(20, 1)})});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"ogm_video",
     [] {
       return Join({OggPage({.flags = kOggFirst}, {Join({Bytes{1}, Text("video"), Filler(50)})}),
                    OggPage({.sequence = 1, .flags = kOggLast, .granule = 25}, {Filler(20, 8)})});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"opus_without_its_first_page_flag",
     [] {
       // The pages are those of a plain Opus file, except that the first lacks kOggFirst.
       return Join({OggPage({.serial = kOpusSerial}, {OpusHead()}),
                    OggPage({.serial = kOpusSerial, .sequence = 1}, {OpusTags()}),
                    OpusData(kOpusSerial, 2, kOggLast, 960, 1)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    // libavformat takes OpusHead only from a packet that ends on the first page.
    {"opus_head_over_two_pages",
     [] {
       // The filler brings the packet to 19 + 236 + 236 = 491 bytes, which is 255 + 236. A lacing
       // value of 255 says that the packet goes on, so the first page ends inside it; the 236 on
       // the continued page ends it. The remainder must stay below 255 to fit one lacing value
       // that closes the packet.
       const Bytes head = Join({OpusHead(), Filler(255 - OpusHead().size() + 255 - 19, 0)});
       return Join(
           {OggPageOfSegments({.serial = kOpusSerial, .flags = kOggFirst},
                              Bytes(head.begin(), head.begin() + 255), Bytes{255}),
            OggPageOfSegments({.serial = kOpusSerial, .sequence = 1, .flags = kOggContinued},
                              Bytes(head.begin() + 255, head.end()),
                              Bytes{static_cast<BYTE>(head.size() - 255)}),
            OggPage({.serial = kOpusSerial, .sequence = 2}, {OpusTags()}),
            OpusData(kOpusSerial, 3, kOggLast, 1920, 2)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"opus_with_two_heads_on_its_first_page",
     [] {
       return Join({OggPage({.serial = kOpusSerial, .flags = kOggFirst}, {OpusHead(), OpusHead()}),
                    OggPage({.serial = kOpusSerial, .sequence = 1}, {OpusTags()}),
                    OpusData(kOpusSerial, 2, kOggLast, 960, 1)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"opus_without_tags",
     [] {
       // The data page takes sequence 1, so no gap in the numbers gives the case away: audio
       // simply stands where OpusTags belongs.
       return Join({OggPage({.serial = kOpusSerial, .flags = kOggFirst}, {OpusHead()}),
                    OpusData(kOpusSerial, 1, kOggLast, 960, 1)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"opus_of_no_channels",
     [] {
       return Join({OggPage({.serial = kOpusSerial, .flags = kOggFirst}, {OpusHead(0)}),
                    OggPage({.serial = kOpusSerial, .sequence = 1}, {OpusTags()}),
                    OpusData(kOpusSerial, 2, kOggLast, 960, 1)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"opus_headers_only", [] { return OpusHeaders(); }, VFW_E_UNKNOWN_FILE_TYPE},
    {"opus_of_a_granule_past_2_to_63",
     [] {
       // This is 2^64 - 2, or -2 when read as signed. All ones is avoided because Ogg reserves it
       // for a page on which no packet ends.
       return Join({OpusHeaders(), OpusData(kOpusSerial, 2, kOggLast, ~std::uint64_t{0} - 1, 1)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"speex_of_three_channels",
     [] {
       return Join(
           {OggPage({.serial = kSpeexSerial, .flags = kOggFirst}, {SpeexHeader(3)}),
            OggPage({.serial = kSpeexSerial, .sequence = 1}, {Comments("builder")}),
            OggPage({.serial = kSpeexSerial, .sequence = 2, .flags = kOggLast, .granule = 160},
                    {Filler(38, 0x1D)})});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"not_ogg",
     [] {
       // 64 bytes, longer than a page header, so the fourth byte of the "OggS" pattern decides and
       // not the length.
       return Join({Text("OggZ"), Filler(60)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"empty", [] { return Bytes{}; }, VFW_E_UNKNOWN_FILE_TYPE},
};

// Hands the layout through unchanged, for a comparison that takes a conversion as an argument.
mp::ContainerLayout AsItIs(mp::ContainerLayout layout) { return layout; }

class BuiltFile : public testing::TestWithParam<Case> {};

// The file is built here, when the test runs, since the rows hold functions and not bytes.
TEST_P(BuiltFile, IsDescribedOrLeftToLibavformat) {
  ExpectTheStatusOfBuiltFile(&mp::ReadOggLayout, AsItIs, GetParam().make(), GetParam().status,
                             GetParam().streams);
}

// GoogleTest accepts letters, digits and underscores in these names and wants them unique within
// an instantiation, so a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Described, BuiltFile, testing::ValuesIn(kDescribed),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(LeftToLibavformat, BuiltFile, testing::ValuesIn(kLeftToLibavformat),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Pages of every length up to a few hundred bytes, each with its CRC as the builder computes it a
// bit at a time: the reader, which computes it in blocks, takes them all.
TEST(BuiltPages, OfEveryLengthPassTheirCrcCheck) {
  // The packet is 8 + 4 + vendor + 4 bytes, from 16 to 315. From a vendor of 239 on it reaches 255
  // bytes and needs a second lacing value, so pages run from 27 + 1 + 16 = 44 to 27 + 2 + 315 =
  // 344 bytes.
  for (std::size_t vendor = 0; vendor < 300; ++vendor) {
    const Bytes tags = Join({Text("OpusTags"), Comments(std::string(vendor, 'v'))});
    // The page of varying length stands between two fixed ones. A header page with a wrong CRC
    // makes the reader decline the file, as the damaged case above shows, so S_OK means that its
    // CRC matched.
    MemorySource file(Join({OggPage({.serial = kOpusSerial, .flags = kOggFirst}, {OpusHead()}),
                            OggPage({.serial = kOpusSerial, .sequence = 1}, {tags}),
                            OpusData(kOpusSerial, 2, kOggLast, 960, 1)}));
    mp::ContainerLayout layout{};
    // EXPECT rather than ASSERT lets the loop go on, so one run reports all the lengths that fail.
    EXPECT_EQ(mp::ReadOggLayout(file, layout), S_OK) << "a vendor string of " << vendor;
  }
}

}  // namespace
}  // namespace tarvelo::test
