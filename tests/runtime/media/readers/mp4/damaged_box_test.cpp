// Feeds the MP4 reader damaged, foreign and unfamiliar files built in memory: each it cannot
// describe as a whole is left to libavformat (VFW_E_UNKNOWN_FILE_TYPE, the layout untouched),
// each it describes libavformat describes the same, and no read leaves the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <ostream>

#include "runtime/media/readers/mp4/mp4_layout.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/box_builder.h"
#include "tests/support/readers/in_memory_file.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::ReadMp4Layout;

// The decoder configuration that the AVC tracks here carry. DecoderConfigurationRunsPastTheEntry
// counts back from the end of the sample entry by this array's size, so its length may change but
// the configuration has to stay the last thing in the entry.
const Bytes kAvcConfig = {1, 0x42, 0xC0, 0x1E, 0xFF, 0xE0, 0x00};

// The plain sound track of most cases: two channels in a single `sowt` entry. Cases accepted with
// it are the ground against which a case that changes one detail is read.
Bytes AudioTrack() { return Track("soun", SowtEntry(2, 8000)); }
// The picture size of 32 by 24 stands in the sample entry. The two cases that patch the track
// header compare against these numbers, so they change together.
Bytes VideoTrack() { return Track("vide", Avc1Entry(32, 24, kAvcConfig)); }
Bytes Header() { return MovieHeader(1000, 200); }

// `children` go inside the `mp4v` sample entry, after its fixed fields, which is where the
// elementary stream descriptor belongs.
Bytes Mp4vTrack(const Bytes& children) {
  return Track("vide", VisualEntry("mp4v", 32, 24, children));
}

// The payload after version and flags is 4 bytes, the kind, then 12 reserved bytes and a name of
// one byte. `kind` has to be four characters, since its length is not checked and another length
// would shift what follows. The whole box takes 8 + 4 + 21 = 33 bytes.
Bytes Handler(std::string_view kind) {
  return FullBox("hdlr", 0, Join({Filler(4), Text(kind), Filler(13)}));
}

// Makes a sound track whose media box ends with a second handler, after the media information.
Bytes TrackWithLateHandler(std::string_view lateKind) {
  // The sum holds for a track header of version 0, which is 92 bytes long, with the media box
  // directly behind it. The media box also has to be the track's last child, or the appended
  // handler would land in another box.
  constexpr std::size_t kMediaOffset = 8 + 92;  // after the track's header and its `tkhd`
  Bytes track = Join({AudioTrack(), Handler(lateKind)});
  // Appending the handler lengthens both boxes that end where the track ends, so both sizes are
  // written anew. Each runs from its own offset to the end: the track is `track.size()` bytes long
  // and the media box 100 fewer. Left alone, the old sizes would put the handler outside both
  // boxes.
  for (const std::size_t box : {std::size_t{0}, kMediaOffset}) {
    // A box opens with its 32-bit big-endian size, so overwriting the first four bytes at `box` is
    // enough and moves nothing.
    const Bytes size = Be32(static_cast<std::uint32_t>(track.size() - box));
    std::copy(size.begin(), size.end(), track.begin() + static_cast<std::ptrdiff_t>(box));
  }
  return track;
}

// Makes a movie header of version 1, whose duration has 64 bits.
Bytes LongMovieHeader(std::uint32_t timescale, std::uint64_t duration) {
  // Version 1 widens the two times at the start to 8 bytes each, hence 16 bytes before the
  // timescale. The rate is 1.0 in 16.16 and the volume 1.0 in 8.8. With the 36 bytes of the matrix
  // the box comes to 120 bytes, the length of a version 1 movie header.
  return FullBox("mvhd", 1,
                 Join({Filler(16), Be32(timescale), Be64(duration), Be32(0x10000), Be16(0x100),
                       Filler(10), UnitMatrix(), Filler(28)}));
}

// Makes a QuickTime sound description of version 2 for `twos` samples.
Bytes TwosVersion2Entry(std::uint32_t channels, std::uint32_t bits) {
  // The stated structure size of 72 is the 8-byte box header plus the 64 bytes of fields here, so
  // adding or dropping a field means changing that number as well. The sample rate is a 64-bit
  // float, which is why its bit pattern goes through `Be64`; the older 16-bit fields hold the
  // fixed values that version 2 prescribes.
  return Box("twos",
             Join({Filler(6), Be16(1), Be16(2), Filler(6), Be16(3), Be16(16), Be16(0xFFFE), Be16(0),
                   Be32(0x10000), Be32(72), Be64(std::bit_cast<std::uint64_t>(8000.0)),
                   Be32(channels), Be32(0x7F000000), Be32(bits), Be32(0xE), Be32(2), Be32(1)}));
}

// Makes the movie's user data nested `levels` deep around a name, the first level at depth 2.
Bytes NestedUserData(int levels) {
  // The name is wrapped from the inside out, so the last `udta` added is the outermost, at depth
  // 2. Nine levels therefore reach depth 10 and ten reach depth 11; zero levels give the bare
  // name.
  Bytes data = Box("\xa9nam", Text("A film"));
  for (int i = 0; i < levels; ++i) data = Box("udta", data);
  return data;
}

using Case = BuiltFileCase;

// One fixture serves every group below, so accepted and refused files go through the same check.
class BuiltFile : public testing::TestWithParam<Case> {};

// The file is built when the test runs, not when the case is registered, so the large ones cost
// nothing until then. `WithoutSampleTableFacts` is handed over for the comparison with
// libavformat, whose layout also tells what only the sample tables hold.
TEST_P(BuiltFile, IsDescribedOrLeftToLibavformat) {
  ExpectTheStatusOfBuiltFile(&ReadMp4Layout, &WithoutSampleTableFacts, GetParam().make(),
                             GetParam().status, GetParam().streams);
}

// Files the reader has to describe itself, varying the order of the top-level boxes and the way a
// size is written. No name generator is given, so gtest numbers the tests by position, and a case
// inserted in the middle renumbers those behind it.
INSTANTIATE_TEST_SUITE_P(
    Whole, BuiltFile,
    testing::Values(
        Case{"AudioAndVideo",
             [] {
               return Movie(Header(), {VideoTrack(), AudioTrack()});
             },
             S_OK, 2},
        Case{"MovieBeforeAFileType",
             [] {
               // Put together by hand because the file type has to come after the movie.
               return Join({Box("moov", Join({Header(), AudioTrack()})), FileType()});
             },
             S_OK, 1},
        Case{"MediaDataBeforeTheMovie",
             [] {
               // The movie is found only by stepping over the media data by its stated size.
               return Join({FileType(), Box("mdat", Filler(5000)),
                            Box("moov", Join({Header(), AudioTrack()}))});
             },
             S_OK, 1},
        Case{"LargeSizes",
             [] {
               return Join({FileType(), LargeBox("moov", Join({Header(), AudioTrack()}))});
             },
             S_OK, 1},
        Case{"MovieOfSizeZeroAtTheEnd",
             [] {
               // A size of 0 means that the box reaches the end of the file, so the movie has to
               // be the last box.
               return Join({FileType(), BoxDeclaring("moov", 0, Join({Header(), AudioTrack()}))});
             },
             S_OK, 1},
        // libavformat counts a 64-bit size of 8 as "to the end", as a 32-bit size of 0.
        Case{"MovieOfLargeSizeEightAtTheEnd",
             [] {
               // A 32-bit size of 1 announces the 64-bit size behind the type. The 8 is less than
               // the 16 bytes this header takes, so it cannot be a real length; LargeSizeOfZero
               // differs from this file in that number alone and is refused.
               return Join({FileType(), Be32(1), Text("moov"), Be64(8), Header(), AudioTrack()});
             },
             S_OK, 1},
        Case{"MediaDataCutAfterTheMovie",
             [] {
               // The media data state 100000 bytes and hold 64. The movie before them is whole, so
               // the layout is complete all the same; a movie cut that way is refused in
               // MovieRunsPastTheFile.
               return Join(
                   {Movie(Header(), {AudioTrack()}), BoxDeclaring("mdat", 100000, Filler(64))});
             },
             S_OK, 1}));

// Files whose opening already tells that they are not for this reader. An empty file gets the same
// status as the others, not an error of reading.
INSTANTIATE_TEST_SUITE_P(
    Foreign, BuiltFile,
    testing::Values(Case{"Empty", [] { return Bytes{}; }, VFW_E_UNKNOWN_FILE_TYPE},
                    Case{"Text", [] { return Text("These are notes, not a film."); },
                         VFW_E_UNKNOWN_FILE_TYPE},
                    Case{"Riff",
                         [] {
                           // Read as a box, these bytes would give the size 0x52494646 and a type
                           // of 00 00 00 04.
                           return Join({Text("RIFF"), Be32(4), Text("AVI ")});
                         },
                         VFW_E_UNKNOWN_FILE_TYPE},
                    Case{"AnotherFirstBox",
                         [] {
                           // A movie that could be described follows, so it is the first box alone
                           // that decides. A first box of `moov` is accepted in
                           // MovieBeforeAFileType.
                           return Join({Box("junk", Filler(8)), Movie(Header(), {AudioTrack()})});
                         },
                         VFW_E_UNKNOWN_FILE_TYPE},
                    Case{"StillImage",
                         [] {
                           // The movie is an ordinary one; only the brand `avif` sets the file
                           // apart.
                           return Join({Box("ftyp", Join({Text("avif"), Be32(0)})),
                                        Box("moov", Join({Header(), AudioTrack()}))});
                         },
                         VFW_E_UNKNOWN_FILE_TYPE}));

// Well-formed files with something the reader does not describe. Where a refused case has an
// accepted twin, such as a track header of the same size or an unknown box in the same place, the
// two differ in one detail, which shows what the refusal hangs on.
INSTANTIATE_TEST_SUITE_P(
    Unfamiliar, BuiltFile,
    testing::Values(
        Case{"NoMovie",
             [] {
               return Join({FileType(), Box("mdat", Filler(16))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NoMovieHeader", [] { return Movie(Bytes{}, {AudioTrack()}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NoTrack", [] { return Movie(Header(), {}); }, VFW_E_UNKNOWN_FILE_TYPE},
        Case{"Fragments",
             [] {
               // `Movie` takes the header as plain bytes, so further children of the movie box are
               // joined to it.
               return Join({Movie(Join({Header(), Box("mvex", Filler(8))}), {AudioTrack()})});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"MovieFragmentAfterTheMovie",
             [] {
               // The movie before the fragment is complete, so the reader cannot stop at its end:
               // it has to look at the top-level boxes behind it too.
               return Join({Movie(Header(), {AudioTrack()}), Box("moof", Filler(8))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CompressedMovie",
             [] {
               return Join({FileType(), Box("moov", Box("cmov", Filler(16)))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"SubtitleTrack",
             [] { return Movie(Header(), {Track("sbtl", Box("tx3g", Filler(40)))}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"UnknownAudioCodec",
             [] { return Movie(Header(), {Track("soun", Box("samr", Filler(28)))}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"EncryptedAudio",
             [] { return Movie(Header(), {Track("soun", Box("enca", Filler(28)))}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"TwoSampleEntries",
             [] {
               // The count of 2 matches the two entries, so the table is consistent and the
               // refusal comes from one track having two descriptions.
               return Movie(Header(),
                            {Track("soun", Join({SowtEntry(1, 8000), SowtEntry(2, 8000)}), 2)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"ChapterReference",
             [] {
               // The fourth argument adds a box to the track itself, here a reference naming track
               // 2 as its chapters.
               return Movie(Header(), {Track("soun", SowtEntry(1, 8000), 1,
                                             Box("tref", Box("chap", Be32(2))))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // libavformat derives a pixel shape from a track header of another size.
        Case{"TrackHeaderOfAnotherSize",
             [] {
               // The offsets add the headers of `trak` and `tkhd`, 8 bytes each, to the place of
               // the field in a version 0 header: 76 for the width, 80 for the height. The 1 picks
               // the low byte of the whole part, so the width becomes 64 against the entry's 32
               // while the height agrees.
               Bytes track = VideoTrack();
               track[8 + 8 + 76 + 1] = 64;  // the track header's width and height in 16.16
               track[8 + 8 + 80 + 1] = 24;
               return Movie(Header(), {track});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"TrackHeaderOfTheSameSize",
             [] {
               // The same patch with the entry's own size, which shows that a stated size is no
               // obstacle as long as it agrees.
               Bytes track = VideoTrack();
               track[8 + 8 + 76 + 1] = 32;
               track[8 + 8 + 80 + 1] = 24;
               return Movie(Header(), {track});
             },
             S_OK, 1},
        Case{"SecondTrackHeader",
             [] {
               // The added header states the entry's size, so only its being a second one can
               // cause the refusal.
               return Movie(Header(),
                            {Track("vide", Avc1Entry(32, 24, kAvcConfig), 1, TrackHeader(32, 24))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // Boxes that libavformat parses wherever it meets them, among the sample tables, in
        // user data or at the top level.
        Case{"FragmentDefaultsAmongTheSampleTables",
             [] {
               // The sixth argument puts a box among the sample tables. Its 20 bytes are the five
               // 32-bit fields of a `trex`, so the box is whole and merely out of place.
               return Movie(Header(), {Track("soun", SowtEntry(2, 8000), 1, {}, 0,
                                             FullBox("trex", 0, Filler(20)))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"HandlerAmongTheSampleTables",
             [] {
               // A handler of the other kind, where a reader that looks only directly in the media
               // box would miss it.
               return Movie(
                   Header(),
                   {Track("soun", SowtEntry(2, 8000), 1, {}, 0,
                          FullBox("hdlr", 0, Join({Filler(4), Text("vide"), Filler(13)})))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"UnknownBoxAmongTheSampleTables",
             [] {
               // The twin of the two cases above: a type that nobody parses does no harm in the
               // same place.
               return Movie(Header(),
                            {Track("soun", SowtEntry(2, 8000), 1, {}, 0, Box("xyzw", Filler(8)))});
             },
             S_OK, 1},
        Case{"MovieHeaderInUserData",
             [] {
               // The nested header states 9000 where the real one states 200, so a parser that
               // heeds both could time the movie differently.
               return Movie(Join({Header(), Box("udta", MovieHeader(1000, 9000))}), {AudioTrack()});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NamesInUserData",
             [] {
               return Movie(Join({Header(), Box("udta", Box("\xa9nam", Text("A film")))}),
                            {AudioTrack()});
             },
             S_OK, 1},
        Case{"MetadataListInATrack",
             [] {
               // The handler in the metadata names `mdir`, not the track's `soun`, and the item
               // list behind it is empty.
               return Movie(
                   Header(),
                   {Track("soun", SowtEntry(2, 8000), 1,
                          Box("udta",
                              FullBox("meta", 0,
                                      Join({FullBox("hdlr", 0,
                                                    Join({Filler(4), Text("mdir"), Filler(13)})),
                                            Box("ilst", {})}))))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // The movie's matrix scales every picture, which libavformat turns into a pixel shape.
        Case{"ScaledMovie",
             [] {
               // The matrix starts 36 bytes into the header's payload, after the 8 bytes of the
               // box header. Byte 2 of its first element is the upper half of the fraction, so
               // 0x00010000 becomes 0x00010100. The track is video because only pictures are
               // scaled.
               Bytes header = Header();
               header[8 + 36 + 2] = 1;  // the matrix's first element: 1 + 1/256
               return Movie(header, {VideoTrack()});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"TrackAtTheTopLevel",
             [] {
               return Join({Movie(Header(), {AudioTrack()}), AudioTrack()});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"AudioWithoutChannels",
             [] { return Movie(Header(), {Track("soun", SowtEntry(0, 8000))}); },
             VFW_E_UNKNOWN_FILE_TYPE}));

// Cases on either side of a limit. A duration has to fit a signed 64-bit count of 100-ns units:
// 922337203685 seconds give 9223372036850000000, just below the maximum of 9223372036854775807,
// and one second more exceeds it. A duration of 2^62 at a scale of 2^30 is only 2^32 seconds and
// fits, though multiplying before dividing would overflow. For the channels, 2^30 times 2 bytes is
// 2^31, one more than a signed 32-bit count holds.
INSTANTIATE_TEST_SUITE_P(
    AsLibavformatReadsThem, BuiltFile,
    testing::Values(
        // libavformat leaves the size of MPEG-4 Part 2 video to its decoder, which reads it
        // from the stream, whatever the entry states.
        Case{"Mpeg4VideoOfAStatedSize",
             [] {
               // The entry states 32 by 24 and the audio track could be described, yet one stream
               // that has to be left to libavformat takes the whole file with it.
               return Movie(Header(), {Mp4vTrack(Esds(0x20, {0, 0, 1, 0xB0})), AudioTrack()});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // libavformat takes the last handler's kind for the stream's.
        Case{"LateHandlerOfAnotherKind",
             [] { return Movie(Header(), {TrackWithLateHandler("vide")}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"LateHandlerOfTheSameKind",
             [] { return Movie(Header(), {TrackWithLateHandler("soun")}); }, S_OK, 1},
        // libavformat times these movies by their tracks.
        Case{"MovieDurationBeyondTheUnits",
             [] { return Movie(LongMovieHeader(1, 1ULL << 62), {AudioTrack()}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"NegativeMovieDuration",
             [] { return Movie(LongMovieHeader(1000, 1ULL << 63), {AudioTrack()}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"MovieDurationOneSecondBeyondTheUnits",
             [] { return Movie(LongMovieHeader(1, 922'337'203'686), {AudioTrack()}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        // The last whole second that 100-ns units hold, and a duration whose microseconds
        // overflow 64 bits on the way to a result that fits.
        Case{"LongestMovieDurationThatFits",
             [] { return Movie(LongMovieHeader(1, 922'337'203'685), {AudioTrack()}); }, S_OK, 1},
        Case{"LongMovieDurationOfAFineScale",
             [] { return Movie(LongMovieHeader(1U << 30, 1ULL << 62), {AudioTrack()}); }, S_OK, 1},
        // A frame of 2^30 channels of 16 bits does not fit libavformat's count of bytes.
        Case{"Version2TwosOfTwoTo30Channels",
             [] { return Movie(Header(), {Track("soun", TwosVersion2Entry(1U << 30, 12))}); }, S_OK,
             1},
        Case{"Version2TwosOfTwoChannels",
             [] { return Movie(Header(), {Track("soun", TwosVersion2Entry(2, 12))}); }, S_OK, 1},
        // libavformat walks the children of boxes down to depth 10 and refuses deeper ones.
        Case{"UserDataToTheDeepestWalk",
             [] {
               // Nine levels starting at depth 2 end at depth 10, the last one allowed.
               return Movie(Join({Header(), NestedUserData(9)}), {AudioTrack()});
             },
             S_OK, 1},
        Case{"UserDataBeyondTheDeepestWalk",
             [] {
               return Movie(Join({Header(), NestedUserData(10)}), {AudioTrack()});
             },
             VFW_E_UNKNOWN_FILE_TYPE}));

// Sizes and counts that contradict the bytes around them, or amounts beyond what the reader takes
// on.
INSTANTIATE_TEST_SUITE_P(
    Damaged, BuiltFile,
    testing::Values(
        Case{"TrackRunsPastTheMovie",
             [] {
               // The track states 64 bytes more than it has, while 128 bytes follow the movie. The
               // overrun thus stays inside the file, and only a check against the enclosing movie
               // box finds it. The first 8 bytes are dropped because `BoxDeclaring` writes a
               // header of its own.
               Bytes track = AudioTrack();
               return Join(
                   {FileType(),
                    Box("moov",
                        Join({Header(),
                              BoxDeclaring("trak", static_cast<std::uint32_t>(track.size() + 64),
                                           Bytes(track.begin() + 8, track.end()))})),
                    Filler(128)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"MovieRunsPastTheFile",
             [] {
               return Join(
                   {FileType(), BoxDeclaring("moov", 100000, Join({Header(), AudioTrack()}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"LargeSizePastTheFile",
             [] {
               // The stated size of 2^62 needs 64-bit arithmetic; cut to 32 bits it would turn
               // into 0.
               return Join(
                   {FileType(), LargeBox("moov", Join({Header(), AudioTrack()}), 1ULL << 62)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"LargeSizeOfZero",
             [] {
               return Join({FileType(), Be32(1), Text("moov"), Be64(0), Header(), AudioTrack()});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"LargeSizeBelowItsHeader",
             [] {
               // Since a 64-bit size of 8 counts as "to the end", this `free` box takes in the
               // movie behind it.
               return Join({FileType(), LargeBox("free", {}, 8),
                            Box("moov", Join({Header(), AudioTrack()}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"EntryRunsPastTheDescription",
             [] {
               // Byte 3 is the low byte of the entry's big-endian size, so the sum has to stay
               // below 256. The description around it keeps its true size, and the entry ends 40
               // bytes past it.
               Bytes entry = SowtEntry(2, 8000);
               entry[3] = static_cast<BYTE>(entry[3] + 40);
               return Movie(Header(), {Track("soun", entry)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"AbsurdEntryCount",
             [] { return Movie(Header(), {Track("soun", SowtEntry(2, 8000), 0xFFFFFFFF)}); },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"DecoderConfigurationRunsPastTheEntry",
             [] {
               // Behind the low byte come the 4 bytes of the type and the configuration, hence the
               // 5. The true size is 8 + 7 = 15; the patch makes it 255, far past the end of the
               // entry.
               Bytes entry = Avc1Entry(32, 24, kAvcConfig);
               entry[entry.size() - kAvcConfig.size() - 5] = 0xFF;  // the avcC size's low byte
               return Movie(Header(), {Track("vide", entry)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"MoreBoxesThanTheBudget",
             [] {
               // Each box is valid and only 8 bytes long, so it is their number, not the 40000
               // bytes, that is too much. The count has to stay above the reader's budget for the
               // case to mean anything.
               Bytes file = FileType();
               for (int i = 0; i < 5000; ++i) file = Join({file, Box("free", {})});
               return Join({file, Box("moov", Join({Header(), AudioTrack()}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        // libavformat follows a data reference's size past its box.
        Case{"DataReferenceEntryPastItsBox",
             [] {
               return Movie(Header(), {Track("soun", SowtEntry(2, 8000), 1, {}, 0, {}, 0x120C)});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"SampleEntryLargerThanItsCap",
             [] {
               // The padding stands behind the entry, inside the sample description, and takes
               // 70008 bytes with its header.
               return Movie(
                   Header(),
                   {Track("soun", Join({SowtEntry(2, 8000), Box("free", Filler(70000))}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE}));

// What makes the deepest walk the bound: libavformat describes the file whose user data reach
// it and refuses the one a level deeper, which the MP4 reader leaves to it.
TEST(NestedBoxes, OneLevelBeyondTheDeepestWalkIsRefusedByLibavformat) {
  // Both calls go straight to the libavformat reader, and each file lives until the end of its
  // full expression, long enough for the pointer from `get()`. The second check asks only for a
  // failure, whatever the code, as the layout is not looked at.
  ContainerLayout layout{};
  EXPECT_EQ(
      ReadDescriptorCleanly(
          InMemoryFile(Movie(Join({Header(), NestedUserData(9)}), {AudioTrack()})).get(), layout),
      S_OK);
  EXPECT_TRUE(FAILED(ReadDescriptorCleanly(
      InMemoryFile(Movie(Join({Header(), NestedUserData(10)}), {AudioTrack()})).get(), layout)));
}

}  // namespace
}  // namespace tarvelo::test
