// Feeds the ADTS reader files built in memory, whole, damaged and unfamiliar: each that it
// describes libavformat describes the same; each that it cannot describe as a whole is left to
// libavformat (VFW_E_UNKNOWN_FILE_TYPE, the layout untouched); no read leaves the file.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runtime/media/readers/adts/adts_layout.h"
#include "runtime/media/readers/adts/adts_limits.h"
#include "tests/support/readers/adts_builder.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/id3v2_tag_builder.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

constexpr AdtsFields kStereo48k{};
constexpr AdtsFields kMono48k{.channelConfiguration = 1, .frameLength = std::nullopt};
constexpr std::size_t kFrames = 8;

Bytes Stereo(std::size_t count = kFrames) {
  return AdtsFrames(kStereo48k, SilentStereoBlock(), count);
}

Bytes WithFields(AdtsFields fields, std::size_t count = kFrames) {
  return AdtsFrames(
      fields, fields.channelConfiguration == 1 ? SilentMonoBlock() : SilentStereoBlock(), count);
}

// The bits of raw data block elements: a silent channel pair as ffmpeg's encoder writes it, a
// fill element of one byte announcing spectral band replication, one of filler, a program
// config element's start, and the end.
constexpr char kSilentStereoElement[] = "0010000100010000000001000110000010001100000";
constexpr char kFillOfReplication[] =
    "110"
    "0001"
    "11010000";
constexpr char kPlainFill[] =
    "110"
    "0001"
    "00010000";
constexpr char kProgramConfig[] =
    "101"
    "0000";
constexpr char kEnd[] = "111";
// The start of a single channel element at 48 kHz that codes its first band (4 lines) with one
// codebook: its tag, a global gain of 100, a long window with one band and no prediction; then
// one section of the book, the band's scale factor unchanged (codeword "0"), and no pulse,
// noise shaping or gain control. The band's spectral codewords follow.
std::string OneCodedBand(std::string_view book) {
  return std::string(
             "000"
             "0000"
             "01100100"
             "0000"
             "000001"
             "0") +
         std::string(book) +
         "00001"
         "0"
         "000";
}
// Book 1's codeword of the quadruple (1, 0, 0, 0); book 11's of the pair (16, 16), its two
// sign bits and two escape sequences (16 + 3 and 16), then of the pair (0, 0).
constexpr char kOneLine[] = "10000";
constexpr char kEscapedPair[] =
    "00100"
    "00"
    "00011"
    "00000"
    "0000";
constexpr char kEscapeOfNineOnes[] =
    "00100"
    "00"
    "1111111110000000000000"
    "00000"
    "0000";

// The bytes of a string of bits, the last byte filled with zeros.
Bytes FromBits(std::string_view bits) {
  Bytes bytes((bits.size() + 7) / 8);
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == '1') bytes[i / 8] |= static_cast<BYTE>(0x80 >> (i % 8));
  }
  return bytes;
}

// Five frames of silence and a sixth padded after its block.
Bytes UnevenFrames() {
  return Join({Stereo(5), AdtsFrame(kStereo48k, Join({SilentStereoBlock(), Filler(21)}))});
}

// Frames of lengths that vary filling the span whose frames the reader counts: up to its end,
// or with one more frame whose header starts within it and whose bytes run past it.
Bytes FillingTheCountedSpan(bool pastItsEnd) {
  Bytes frames;
  for (std::size_t i = 0;; ++i) {
    const Bytes frame = AdtsFrame(kStereo48k, Join({SilentStereoBlock(), Filler(30 + i % 7 * 40)}));
    const bool fits = frames.size() + frame.size() <= mediaplatform::adts::kCountedSpan;
    if (fits || pastItsEnd) frames.insert(frames.end(), frame.begin(), frame.end());
    if (!fits) return frames;
  }
}

AdtsFields Changed(void (*change)(AdtsFields&)) {
  AdtsFields fields = kStereo48k;
  change(fields);
  return fields;
}

const BuiltFileCase kBuiltFiles[] = {
    // Taken, and described as libavformat describes them.
    {"PlainFrames", [] { return Stereo(); }, S_OK, 1},
    {"MonoAt32kHz",
     [] {
       return WithFields(Changed([](AdtsFields& f) {
         f.samplingIndex = 5;
         f.channelConfiguration = 1;
       }));
     },
     S_OK, 1},
    {"ProtectedByCrc",
     [] { return WithFields(Changed([](AdtsFields& f) { f.protectionAbsent = false; })); }, S_OK,
     1},
    // Counted whole, as libavformat counts them.
    {"FramesFillingTheCountedSpan", [] { return FillingTheCountedSpan(false); }, S_OK, 1},
    {"ALastFrameAcrossTheCountedSpansEnd", [] { return FillingTheCountedSpan(true); }, S_OK, 1},
    {"BehindATag",
     [] {
       return Join({Id3v2Tag(3, Filler(100)), Stereo()});
     },
     S_OK, 1},
    // The probe sees the frames only once it reads past the tag's 3000 bytes.
    {"BehindATagPastTheFirstProbe",
     [] {
       return Join({Id3v2Tag(3, Filler(3000)), Stereo()});
     },
     S_OK, 1},
    {"BehindAVersion2Tag",
     [] {
       return Join({Id3v2Tag(2, Filler(40)), Stereo()});
     },
     S_OK, 1},
    // Past a second tag the probe wants more than a hundred frames in a row.
    {"BehindTwoTagsAndManyFrames",
     [] {
       return Join({Id3v2Tag(3, Filler(20)), Id3v2Tag(3, Filler(30)), Stereo(120)});
     },
     S_OK, 1},
    // Frames whose bit rate libavformat estimates a duration from that a picture's stream,
    // estimated in its own time base, would lengthen.
    {"BehindATagWithoutAPicture",
     [] {
       return Join({Id3v2Tag(3, Filler(64)), UnevenFrames()});
     },
     S_OK, 1},
    // Left to libavformat.
    {"BehindATagThatMayHoldAPicture",
     [] {
       return Join({Id3v2Tag(3, Join({Text("APIC"), Filler(60)})), UnevenFrames()});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"BehindTwoTagsAndFewFrames",
     [] {
       return Join({Id3v2Tag(3, Filler(20)), Id3v2Tag(3, Filler(30)), Stereo()});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"TwoFramesOnly", [] { return Stereo(2); }, VFW_E_UNKNOWN_FILE_TYPE},
    // The third frame starts past the probe's first 2 KiB, where another demuxer may outscore
    // the ADTS demuxer's weak score of two frames.
    {"FramesTooLargeForTheFirstProbe",
     [] {
       return AdtsFrames(kStereo48k, Join({SilentStereoBlock(), Filler(1100)}), kFrames);
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"ATagWithAFooter",
     [] {
       return Join({Id3v2Tag(4, Filler(40), 0, kId3v2FooterFlag), Stereo()});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"ATagPastTheEnd",
     [] {
       Bytes cut = Join({Id3v2Tag(3, Filler(4000)), Stereo()});
       cut.resize(200);
       return cut;
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"ATagLargerThanTheProbe",
     [] {
       return Join({Id3v2Tag(3, Filler(1 << 20)), Stereo()});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"TheRateChanges",
     [] {
       return Join({Stereo(4), WithFields(Changed([](AdtsFields& f) { f.samplingIndex = 4; }), 4)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"TheChannelsChange",
     [] {
       return Join(
           {Stereo(4), WithFields(Changed([](AdtsFields& f) { f.channelConfiguration = 1; }), 4)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"ProtectionComesAndGoes",
     [] {
       return Join(
           {Stereo(4), WithFields(Changed([](AdtsFields& f) { f.protectionAbsent = false; }), 4)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"ChannelsInAProgramConfigElement",
     [] { return WithFields(Changed([](AdtsFields& f) { f.channelConfiguration = 0; })); },
     VFW_E_UNKNOWN_FILE_TYPE},
    // The first frame's elements, which libavformat's decoder reads for the channels and rate.
    {"ReplicationInTheFirstFrame",
     [] {
       return Join({AdtsFrame(kStereo48k, FromBits(std::string(kFillOfReplication) +
                                                   kSilentStereoElement + kEnd)),
                    Stereo(4)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"AFillBeforeTheFirstChannels",
     [] {
       return Join(
           {AdtsFrame(kStereo48k, FromBits(std::string(kPlainFill) + kSilentStereoElement + kEnd)),
            Stereo(4)});
     },
     S_OK, 1},
    {"AProgramConfigInTheFirstFrame",
     [] {
       return Join({AdtsFrame(kStereo48k,
                              FromBits(std::string(kSilentStereoElement) + kProgramConfig + kEnd)),
                    Stereo(4)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"AMonoConfigurationOfAChannelPair",
     [] {
       return AdtsFrames(Changed([](AdtsFields& f) { f.channelConfiguration = 1; }),
                         SilentStereoBlock(), kFrames);
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"AStereoConfigurationOfOneChannel",
     [] { return AdtsFrames(kStereo48k, SilentMonoBlock(), kFrames); }, VFW_E_UNKNOWN_FILE_TYPE},
    // Sound in the first frame, which the reader reads through its spectral data.
    {"ASpectrumInTheFirstFrame",
     [] {
       return Join({AdtsFrame(kMono48k, FromBits(OneCodedBand("0001") + kOneLine + kEnd)),
                    AdtsFrames(kMono48k, SilentMonoBlock(), 4)});
     },
     S_OK, 1},
    {"EscapedValuesInTheFirstFrame",
     [] {
       return Join({AdtsFrame(kMono48k, FromBits(OneCodedBand("1011") + kEscapedPair + kEnd)),
                    AdtsFrames(kMono48k, SilentMonoBlock(), 4)});
     },
     S_OK, 1},
    {"AnEscapeOfNineOnesInTheFirstFrame",
     [] {
       return Join({AdtsFrame(kMono48k, FromBits(OneCodedBand("1011") + kEscapeOfNineOnes + kEnd)),
                    AdtsFrames(kMono48k, SilentMonoBlock(), 4)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"AReservedCodebookInTheFirstFrame",
     [] {
       return Join({AdtsFrame(kMono48k, FromBits(OneCodedBand("1100") + kOneLine + kEnd)),
                    AdtsFrames(kMono48k, SilentMonoBlock(), 4)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"NoChannelInTheFirstFrame",
     [] {
       return Join({AdtsFrame(kStereo48k, FromBits(kEnd)), Stereo(4)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"ARateThatReplicationMayDouble",
     [] { return WithFields(Changed([](AdtsFields& f) { f.samplingIndex = 7; })); }, S_OK, 1},
    {"AReservedRate",
     [] { return WithFields(Changed([](AdtsFields& f) { f.samplingIndex = 13; })); },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"TheScalableSampleRateProfile",
     [] { return WithFields(Changed([](AdtsFields& f) { f.profile = 2; })); },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"TwoBlocksAFrame",
     [] { return WithFields(Changed([](AdtsFields& f) { f.rawDataBlocks = 2; })); },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"AFrameShorterThanItsHeader",
     [] {
       return Join({Stereo(4), WithFields(Changed([](AdtsFields& f) { f.frameLength = 5; }), 1)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"TheLastFrameCut",
     [] {
       Bytes frames = Stereo();
       frames.resize(frames.size() - 3);
       return frames;
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"BytesAfterTheLastFrame",
     [] {
       return Join({Stereo(), Filler(5)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"AnId3v1TagAtTheEnd",
     [] {
       return Join({Stereo(), Text("TAG"), Filler(125)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"AnApeTagAtTheEnd",
     [] {
       return Join({Stereo(), AdtsFrame(kStereo48k, Join({Text("APETAGEX"), Filler(24)}))});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"GarbageBetweenFrames",
     [] {
       return Join({Stereo(4), Filler(3, 0xFF), Stereo(4)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"MpegAudioLayerBits",
     [] {
       return Join({Bytes{0xFF, 0xFB, 0x90, 0x64}, Filler(413)});
     },
     VFW_E_UNKNOWN_FILE_TYPE},
    {"Empty", [] { return Bytes{}; }, VFW_E_UNKNOWN_FILE_TYPE},
    {"ATagOnly", [] { return Id3v2Tag(3, Filler(100)); }, VFW_E_UNKNOWN_FILE_TYPE},
};

class BuiltFile : public testing::TestWithParam<BuiltFileCase> {};

TEST_P(BuiltFile, GivesItsStatus) {
  const BuiltFileCase& row = GetParam();
  ExpectTheStatusOfBuiltFile(
      &mp::ReadAdtsLayout, [](mp::ContainerLayout layout) { return layout; }, row.make(),
      row.status, row.streams);
}

INSTANTIATE_TEST_SUITE_P(AdtsFiles, BuiltFile, testing::ValuesIn(kBuiltFiles),
                         [](const testing::TestParamInfo<BuiltFileCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tarvelo::test
