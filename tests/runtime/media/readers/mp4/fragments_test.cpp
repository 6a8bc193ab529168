// Feeds the MP4 reader fragmented files built in memory: where their headers state durations,
// the reader times the fragments as libavformat does; where a header marks a duration unknown,
// or no fragment holds samples, it takes what the headers state; and what it cannot read whole
// it leaves to libavformat.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "runtime/media/readers/mp4/mp4_layout.h"
#include "tests/support/readers/box_builder.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::ReadMp4Layout;

// Marks a 32-bit duration as unknown. The 64-bit extends header needs all 64 bits set instead, so
// this value there would be an ordinary duration.
constexpr std::uint32_t kAllOnes = 0xFFFFFFFF;
// The sound track, its trex defaults and, unless a case says otherwise, its fragment headers share
// this ID; a fragment finds its defaults by it.
constexpr std::uint32_t kTrackId = 1;
// A sample lasts 20 ms, so a run of ten covers 1600 ticks, or 0.2 s.
constexpr std::uint32_t kDefaultDuration = 160;  // of the track's timescale of 8000
// The fields of a track fragment header and of a sample run that their flags add.
constexpr std::uint32_t kDescriptionIndex = 0x02;
// A duration in the fragment header takes precedence over the trex default for the samples of that
// fragment.
constexpr std::uint32_t kDefaultDurationField = 0x08;
// Without this flag a run holds no durations, and its samples take the default of the fragment
// header or of trex.
constexpr std::uint32_t kDurations = 0x100;
constexpr std::uint32_t kSizes = 0x200;

// What the movie box of a fragmented sound track states.
struct Headers {
  // kAllOnes here also marks the track header's duration unknown; with other values the track
  // header states 0.
  std::uint32_t movieDuration = 0;  // of the movie's timescale of 1000
  std::uint32_t mediaDuration = 0;  // of the track's timescale of 8000
  // Only the decoding times get entries; the track's other sample tables stay empty whatever the
  // count.
  std::uint32_t ownSamples = 0;     // the entries of the track's own decoding times
  // In the movie's timescale, so 700 means 0.7 s. Without a value the mehd box is left out, which
  // differs from a mehd that marks its duration unknown.
  std::optional<std::uint64_t> extendsDuration;
  // When false, the whole mvex box is dropped: the trex defaults go with it, and so does any
  // extendsDuration.
  bool extends = true;
};

// Headers of the given movie and media durations, and the extends header's when given.
Headers Durations(std::uint32_t movie, std::uint32_t media,
                  std::optional<std::uint64_t> extendsDuration = std::nullopt) {
  Headers headers;
  headers.movieDuration = movie;
  headers.mediaDuration = media;
  headers.extendsDuration = extendsDuration;
  return headers;
}

// A box of version 0 with the given flags.
Bytes FlagsBox(std::string_view type, std::uint32_t flags, const Bytes& body) {
  // The version is the top byte of this word, so flags must stay within the low 24 bits for the
  // box to remain version 0.
  return Box(type, Join({Be32(flags), body}));
}

// A sound track of ID 1 whose sample table lists the given number of decoding time entries.
Bytes SoundTrack(const Headers& headers) {
  const std::uint32_t trackDuration = headers.movieDuration == kAllOnes ? kAllOnes : 0;
  const Bytes trackHeader = FullBox("tkhd", 0,
                                    Join({Filler(8), Be32(kTrackId), Filler(4), Be32(trackDuration),
                                          Filler(16), UnitMatrix(), Be32(0), Be32(0)}));
  // The timescale of 8000 is the one that decode times and sample durations in the fragments count
  // in.
  const Bytes mediaHeader =
      FullBox("mdhd", 0, Join({Filler(8), Be32(8000), Be32(headers.mediaDuration), Filler(4)}));
  const Bytes handler = FullBox("hdlr", 0, Join({Filler(4), Text("soun"), Filler(13)}));
  // One "url " entry of 12 bytes: 8 of box header and 4 of version and flags. Flag 1 says that the
  // media lies in this same file, so no location follows.
  const Bytes references =
      Box("dinf", FullBox("dref", 0, Join({Be32(1), BoxDeclaring("url ", 12, Be32(1))})));
  Bytes times = Be32(headers.ownSamples);
  for (std::uint32_t i = 0; i < headers.ownSamples; ++i) times = Join({times, Be32(1), Be32(160)});
  // One sample description and no samples: stsz gives a common size of 4 but a count of 0, and the
  // chunk tables are empty. The samples are left to the fragments.
  const Bytes tables =
      Join({FullBox("stsd", 0, Join({Be32(1), SowtEntry(2, 8000)})), FullBox("stts", 0, times),
            FullBox("stsz", 0, Join({Be32(4), Be32(0)})), FullBox("stsc", 0, Be32(0)),
            FullBox("stco", 0, Be32(0))});
  const Bytes media = Box(
      "mdia", Join({mediaHeader, handler, Box("minf", Join({references, Box("stbl", tables)}))}));
  return Box("trak", Join({trackHeader, media}));
}

// Everything that comes before the fragments, and by itself an initialization segment. Its trex
// box names description 1, 160 ticks and 4 bytes as the defaults for samples that state nothing of
// their own.
Bytes FragmentedMovie(const Headers& headers) {
  Bytes extends =
      FullBox("trex", 0, Join({Be32(kTrackId), Be32(1), Be32(kDefaultDuration), Be32(4), Be32(0)}));
  // Version 1 makes the duration 64 bits wide, so only a value of 64 set bits marks it unknown.
  if (headers.extendsDuration)
    extends = Join({FullBox("mehd", 1, Be64(*headers.extendsDuration)), extends});
  const Bytes movie = Join({MovieHeader(1000, headers.movieDuration), SoundTrack(headers),
                            headers.extends ? Box("mvex", extends) : Bytes{}});
  return Join({FileType(), Box("moov", movie)});
}

// A track fragment header for the track, with the fields that its flags add.
Bytes FragmentHeader(std::uint32_t flags = 0, const Bytes& fields = {},
                     std::uint32_t trackId = kTrackId) {
  // The track ID comes before the optional fields. Nothing here checks the fields against the
  // flags, so a caller must pass exactly those its flags announce, in the standard's order.
  return FlagsBox("tfhd", flags, Join({Be32(trackId), fields}));
}

// Holds 32-bit times only; cases with later times build a version 1 box themselves.
Bytes DecodeTime(std::uint32_t time) { return FullBox("tfdt", 0, Be32(time)); }

// A run of count samples of the default duration.
Bytes Run(std::uint32_t count) { return FlagsBox("trun", 0, Be32(count)); }

// A run of samples of their own durations, each with its size.
Bytes RunOfDurations(const std::vector<std::uint32_t>& durations) {
  Bytes rows = Be32(static_cast<std::uint32_t>(durations.size()));
  // The duration comes before the size in a row, whatever the order of the flags below. Three
  // durations make 4 + 3 * 8 = 28 bytes after the flags.
  for (std::uint32_t duration : durations) rows = Join({rows, Be32(duration), Be32(4)});
  return FlagsBox("trun", kDurations | kSizes, rows);
}

// A movie fragment of one track fragment of the given boxes, then its media data.
Bytes Fragment(const Bytes& trackFragment) {
  // The media data is 40 bytes, ten samples of the default 4 bytes, and stays that long whatever
  // the runs list.
  return Join({Box("moof", Join({FullBox("mfhd", 0, Be32(1)), Box("traf", trackFragment)})),
               Box("mdat", Filler(40))});
}

// Two fragments of ten samples of the default duration each: 0.4 s.
Bytes TwoFragments(const Headers& headers) {
  // The second decode time of 1600 is where the first fragment ends, 10 * 160, so the two join
  // without a gap and end at tick 3200.
  return Join({FragmentedMovie(headers), Fragment(Join({FragmentHeader(), DecodeTime(0), Run(10)})),
               Fragment(Join({FragmentHeader(), DecodeTime(1600), Run(10)}))});
}

using Case = BuiltFileCase;

// Each row builds its file on demand and names the status expected of the reader; rows that expect
// S_OK also give the number of streams.
class FragmentedFile : public testing::TestWithParam<Case> {};

TEST_P(FragmentedFile, IsTimedAsLibavformatTimesItOrLeftToIt) {
  ExpectTheStatusOfBuiltFile(&ReadMp4Layout, &WithoutSampleTableFacts, GetParam().make(),
                             GetParam().status, GetParam().streams);
}

// Most refused rows change one thing in a file that is otherwise accepted, so a new row should do
// the same to keep the cause of its status clear.
INSTANTIATE_TEST_SUITE_P(
    Fragments, FragmentedFile,
    testing::Values(
        Case{"TwoFragmentsOfDefaultDurations", [] { return TwoFragments({}); }, S_OK, 1},
        Case{"FragmentsThatRunOnWithoutDecodeTimes",
             [] {
               // With no tfdt box the second fragment has to carry on from tick 1600, where the
               // first ended.
               return Join({FragmentedMovie({}), Fragment(Join({FragmentHeader(), Run(10)})),
                            Fragment(Join({FragmentHeader(), Run(10)}))});
             },
             S_OK, 1},
        Case{"DecodeTimeAfterAGap",
             [] {
               // The samples cover 3200 ticks but end at 8000 + 1600 = 9600, so adding up
               // durations and taking the last end give different results.
               return Join({FragmentedMovie({}), Fragment(Join({FragmentHeader(), Run(10)})),
                            Fragment(Join({FragmentHeader(), DecodeTime(8000), Run(10)}))});
             },
             S_OK, 1},
        Case{"EarlierDecodeTime",
             [] {
               // The fragment that comes last in the file ends at tick 1600, while the one before
               // it ends at 9600.
               return Join({FragmentedMovie({}),
                            Fragment(Join({FragmentHeader(), DecodeTime(8000), Run(10)})),
                            Fragment(Join({FragmentHeader(), DecodeTime(0), Run(10)}))});
             },
             S_OK, 1},
        Case{
            "WideDecodeTime",
            [] {
              // 2^33 ticks do not fit in 32 bits, so the time is lost if the version 1 field is
              // read as a narrow one.
              const Bytes time = FullBox("tfdt", 1, Be64(std::uint64_t{1} << 33));
              return Join({FragmentedMovie({}), Fragment(Join({FragmentHeader(), time, Run(10)}))});
            },
            S_OK, 1},
        Case{"SamplesOfTheirOwnDurations",
             [] {
               // The durations add up to 2400 ticks, or 0.3 s; three samples of the default would
               // give only 480.
               return Join({FragmentedMovie({}),
                            Fragment(Join({FragmentHeader(), RunOfDurations({100, 2000, 300})}))});
             },
             S_OK, 1},
        Case{"DefaultDurationOfTheFragmentHeader",
             [] {
               // The 400 given here replaces trex's 160, so the run lasts 4000 ticks, or 0.5 s,
               // rather than 0.2 s.
               const Bytes header = FragmentHeader(kDefaultDurationField, Be32(400));
               return Join({FragmentedMovie({}), Fragment(Join({header, Run(10)}))});
             },
             S_OK, 1},
        Case{"TwoRunsInOneFragment",
             [] {
               // The second run starts where the first ends: 800 + 5 * 160 = 1600, then 7 * 160
               // more, to end at 2720.
               return Join({FragmentedMovie({}),
                            Fragment(Join({FragmentHeader(), DecodeTime(800), Run(5), Run(7)}))});
             },
             S_OK, 1},
        Case{"MediaHeaderLongerThanTheFragments", [] { return TwoFragments(Durations(0, 16000)); },
             S_OK, 1},
        Case{"MovieHeaderLongerThanTheFragments", [] { return TwoFragments(Durations(5000, 0)); },
             S_OK, 1},
        Case{"ExtendsHeaderOfStatedDurations", [] { return TwoFragments(Durations(0, 0, 900)); },
             S_OK, 1},
        Case{"FragmentsWithoutSamples",
             [] {
               // The movie header states 0.5 s, yet a fragment with an empty run is refused. The
               // same headers with no fragment at all are read, as
               // InitializationSegmentOfAMovieDuration shows.
               return Join({FragmentedMovie(Durations(500, 0)),
                            Fragment(Join({FragmentHeader(), Run(0)}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"FragmentOfATrackWithoutDefaults",
             [] {
               // The movie has neither a track nor a trex for ID 2.
               const Bytes header = FragmentHeader(0, {}, kTrackId + 1);
               return Join({FragmentedMovie({}), Fragment(Join({header, Run(10)}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"FragmentOfAnotherSampleDescription",
             [] {
               // The track lists a single sample description, so index 2 points past it.
               const Bytes header = FragmentHeader(kDescriptionIndex, Be32(2));
               return Join({FragmentedMovie({}), Fragment(Join({header, Run(10)}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"RunBeforeItsFragmentHeader",
             [] {
               // When the run is reached, no header has yet told its track or its defaults.
               return Join({FragmentedMovie({}), Fragment(Join({Run(10), FragmentHeader()}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"RunTablePastItsBox",
             [] {
               // Ten durations need 40 bytes, and the box holds 4.
               const Bytes run = FlagsBox("trun", kDurations, Join({Be32(10), Be32(160)}));
               return Join({FragmentedMovie({}), Fragment(Join({FragmentHeader(), run}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"RunOfMoreSamplesThanTheFileHasBytes",
             [] {
               // The run has no per-sample fields, so its box is complete even with a count of
               // 1,048,576; only the size of the file shows that the count cannot hold.
               return Join({FragmentedMovie({}), Fragment(Join({FragmentHeader(), Run(1 << 20)}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{
            "RunThatPassesTheLongestTime",
            [] {
              // The start is 255 ticks below the largest signed 64-bit value: the first sample of
              // 160 still fits, and the second passes it.
              const Bytes time = FullBox("tfdt", 1, Be64(0x7FFFFFFFFFFFFF00));
              return Join({FragmentedMovie({}), Fragment(Join({FragmentHeader(), time, Run(10)}))});
            },
            VFW_E_UNKNOWN_FILE_TYPE},
        Case{"TrackThatListsItsOwnSamples",
             [] {
               // The fragments are those of the accepted TwoFragmentsOfDefaultDurations; the one
               // decoding time entry in the movie makes the difference.
               Headers headers;
               headers.ownSamples = 1;
               return TwoFragments(headers);
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"FragmentsWithoutMovieExtends",
             [] {
               // The fragments are unchanged, but without mvex nothing in the movie announces them
               // or gives their defaults.
               Headers headers;
               headers.extends = false;
               return TwoFragments(headers);
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"FragmentBeforeTheMovie",
             [] {
               // FragmentedMovie starts with the file type box, so its bytes are skipped below and
               // the fragment goes between that box and the movie.
               const Bytes fragment = Fragment(Join({FragmentHeader(), DecodeTime(0), Run(10)}));
               const Bytes movie = FragmentedMovie({});
               const Bytes fileType = FileType();
               return Join(
                   {fileType, fragment, Bytes(movie.begin() + fileType.size(), movie.end())});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"SegmentIndex",
             [] {
               // The filler leaves the index without entries, and it follows two fragments that
               // are accepted without it.
               const Bytes index =
                   FullBox("sidx", 0, Join({Be32(kTrackId), Be32(8000), Filler(12)}));
               return Join({TwoFragments({}), index});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"EncryptedFragment",
             [] {
               // Even a sample information box that counts no samples is enough for the file to be
               // left to libavformat.
               const Bytes sampleInfo = FullBox("saiz", 0, Join({Filler(1), Be32(0)}));
               return Join(
                   {FragmentedMovie({}), Fragment(Join({FragmentHeader(), sampleInfo, Run(10)}))});
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"CutFragment",
             [] {
               Bytes file = TwoFragments({});
               // The 60 bytes are the 48 of the mdat box and the last 12 of the 16-byte run, which
               // leaves only the run's size field.
               file.resize(file.size() - 60);  // into the second fragment's run
               return file;
             },
             VFW_E_UNKNOWN_FILE_TYPE},
        Case{"MoreFragmentsThanTheBudget",
             [] {
               Bytes file = FragmentedMovie({});
               const Bytes fragment = Box("moof", Box("traf", Join({FragmentHeader(), Run(1)})));
               // Each fragment adds four boxes (moof, traf, tfhd and trun), 4400 in all.
               for (int i = 0; i < 1100; ++i) file = Join({file, fragment});
               return file;
             },
             VFW_E_UNKNOWN_FILE_TYPE}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A fragmented file whose duration libavformat does not give as its headers state it.
struct StatedCase {
  const char* name;
  // A plain function pointer, so the lambdas in the rows cannot capture anything.
  Bytes (*make)();
  // In units of 100 ns; none when the layout must come back without a duration, which is not the
  // same as zero.
  std::optional<REFERENCE_TIME> duration;
};

// GoogleTest finds this by its name and prints the row's name in place of its raw bytes.
void PrintTo(const StatedCase& row, std::ostream* out) { *out << row.name; }

class StatedDuration : public testing::TestWithParam<StatedCase> {};

// Checks the reader's result against the row alone, with no comparison to libavformat. The status
// is asserted first because the layout is only worth checking after a successful read.
TEST_P(StatedDuration, IsTheOneTheHeadersState) {
  MemorySource file(GetParam().make());
  ContainerLayout layout{};
  ASSERT_EQ(ReadMp4Layout(file, layout), S_OK);
  EXPECT_TRUE(file.ReadsStayedInside());
  EXPECT_EQ(layout.streams.size(), 1u);
  EXPECT_EQ(layout.duration, GetParam().duration);
}

// With movie and media durations unknown, a known extends duration wins over the fragments, 0.7 s
// against 0.4 s; if it is unknown too, the fragments decide. Without fragments a movie duration of
// 500 gives 5,000,000, and durations of zero give none.
INSTANTIATE_TEST_SUITE_P(
    HeadersAndFragments, StatedDuration,
    testing::Values(
        StatedCase{"UnknownMediaDurationTimedByTheFragments",
                   [] { return TwoFragments(Durations(0, kAllOnes)); }, 4'000'000},
        StatedCase{"UnknownDurationsTimedByTheExtendsHeader",
                   [] { return TwoFragments(Durations(kAllOnes, kAllOnes, 700)); }, 7'000'000},
        StatedCase{
            "UnknownDurationsOfMoreFragmentsThanTheBudget",
            [] {
              // The same fragments are refused in MoreFragmentsThanTheBudget. Here the extends
              // header supplies the 0.7 s, where the 1100 samples would last 22 s.
              Bytes file = FragmentedMovie(Durations(kAllOnes, kAllOnes, 700));
              const Bytes fragment = Box("moof", Box("traf", Join({FragmentHeader(), Run(1)})));
              for (int i = 0; i < 1100; ++i) file = Join({file, fragment});
              return file;
            },
            7'000'000},
        StatedCase{"UnknownExtendsHeaderLeavesTheFragments",
                   [] { return TwoFragments(Durations(kAllOnes, kAllOnes, ~std::uint64_t{0})); },
                   4'000'000},
        StatedCase{"InitializationSegmentOfAMovieDuration",
                   [] { return FragmentedMovie(Durations(500, 0)); }, 5'000'000},
        StatedCase{"InitializationSegmentOfAnExtendsHeader",
                   [] { return FragmentedMovie(Durations(kAllOnes, 0, 300)); }, 3'000'000},
        StatedCase{"InitializationSegmentOfNoDuration", [] { return FragmentedMovie({}); },
                   std::nullopt},
        StatedCase{"InitializationSegmentOfUnknownDurations",
                   [] { return FragmentedMovie(Durations(kAllOnes, kAllOnes)); }, std::nullopt},
        StatedCase{"InitializationSegmentOfUnknownDurationsWithAnIndex",
                   [] {
                     // The index follows a movie without fragments and gives no duration, so the
                     // result is the same as without it.
                     return Join({FragmentedMovie(Durations(kAllOnes, kAllOnes)),
                                  Box("mfra", FullBox("mfro", 0, Be32(16)))});
                   },
                   std::nullopt}),
    [](const testing::TestParamInfo<StatedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvelo::test
