// Files whose sample tables claim more samples or entries than the file holds, which would make
// libavformat index them all: the MP4 reader describes each one it knows from its sample
// entries, as it describes the same file with sound tables, and refuses every other one
// (VFW_E_INVALID_FILE_FORMAT) rather than leave it to libavformat. These files never reach
// libavformat here.
#include <gtest/gtest.h>

#include <ostream>

#include "runtime/media/readers/mp4/mp4_layout.h"
#include "tests/runtime/media/readers/mp4/box_builder.h"
#include "tests/runtime/media/readers/mp4/layout_difference.h"
#include "tests/runtime/media/readers/riff/memory_source.h"

namespace mp4test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::ReadMp4Layout;

constexpr std::uint32_t kMillions = 89'000'000;

// A sample size table of one constant size for count samples.
Bytes ConstantSizes(std::uint32_t count) {
  return FullBox("stsz", 0, Join({Be32(4), Be32(count)}));
}

// One chunk of all samples at the file's start.
Bytes OneChunk(std::uint32_t samples) {
  return Join({FullBox("stsc", 0, Join({Be32(1), Be32(1), Be32(samples), Be32(1)})),
               FullBox("stco", 0, Join({Be32(1), Be32(0)}))});
}

// A table that claims count entries and holds one of entryBytes.
Bytes ShortTable(std::string_view type, std::uint32_t count, std::size_t entryBytes) {
  return FullBox(type, 0, Join({Be32(count), Zeros(entryBytes)}));
}

// A track the MP4 reader knows (MPEG-4 Part 2 video of a stated size) and one it leaves.
Bytes KnownTrack(const Bytes& tables) {
  return Track("vide", VisualEntry("mp4v", 32, 24, {}), 1, {}, 0, tables);
}
Bytes UnknownTrack(const Bytes& tables) {
  return Track("soun", Box("samr", Zeros(28)), 1, {}, 0, tables);
}
Bytes Header() { return MovieHeader(1000, 200); }

struct Case {
  const char* name;
  Bytes (*make)();
  // The same file with tables that fit, which the reader describes as libavformat does; none
  // for a file the reader refuses.
  Bytes (*sound)() = nullptr;
};

void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class ClaimingTables : public testing::TestWithParam<Case> {};

TEST_P(ClaimingTables, AreDescribedFromTheEntryOrRefused) {
  rifftest::MemorySource file(GetParam().make());
  ContainerLayout layout;
  layout.splitterName = u"untouched";
  const HRESULT status = ReadMp4Layout(file, layout);
  EXPECT_TRUE(file.ReadsStayedInside());
  if (!GetParam().sound) {
    EXPECT_EQ(status, VFW_E_INVALID_FILE_FORMAT);
    EXPECT_EQ(layout.splitterName, u"untouched");
    return;
  }
  ASSERT_EQ(status, S_OK);
  rifftest::MemorySource soundFile(GetParam().sound());
  ContainerLayout sound{};
  ASSERT_EQ(ReadMp4Layout(soundFile, sound), S_OK);
  EXPECT_EQ(LayoutDifference(layout, sound), "");
}

INSTANTIATE_TEST_SUITE_P(
    SamplesBeyondTheFile, ClaimingTables,
    testing::Values(
        Case{"KnownTrackOfConstantSizeMillions",
             [] {
               return Movie(Header(),
                            {KnownTrack(Join({ConstantSizes(kMillions), OneChunk(kMillions)}))});
             },
             [] {
               return Movie(Header(), {KnownTrack(Join({ConstantSizes(1), OneChunk(1)}))});
             }},
        Case{"ThreeKnownTracksOfConstantSizeMillions",
             [] {
               const Bytes tables = Join({ConstantSizes(kMillions), OneChunk(kMillions)});
               return Movie(Header(), {KnownTrack(tables), KnownTrack(tables), KnownTrack(tables)});
             },
             [] {
               const Bytes tables = Join({ConstantSizes(1), OneChunk(1)});
               return Movie(Header(), {KnownTrack(tables), KnownTrack(tables), KnownTrack(tables)});
             }},
        Case{"UnknownTrackOfConstantSizeMillions",
             [] {
               return Movie(Header(),
                            {UnknownTrack(Join({ConstantSizes(kMillions), OneChunk(kMillions)}))});
             }},
        Case{"UnknownTrackAfterAKnownOne",
             [] {
               return Movie(Header(), {KnownTrack({}), UnknownTrack(ConstantSizes(kMillions))});
             }},
        // Each table alone fits the file; together the tracks claim more samples than it has
        // bytes.
        Case{"TracksThatClaimTheFileTogether",
             [] {
               return Movie(Header(),
                            {UnknownTrack(ConstantSizes(500)), UnknownTrack(ConstantSizes(500))});
             }},
        // 200,000 chunks of 100 samples each, their offsets held whole.
        Case{"ManyChunksOfManySamples",
             [] {
               return Movie(Header(),
                            {UnknownTrack(Join(
                                {ConstantSizes(20'000'000),
                                 FullBox("stsc", 0, Join({Be32(1), Be32(1), Be32(100), Be32(1)})),
                                 FullBox("stco", 0, Join({Be32(200'000), Zeros(800'000)}))}))});
             }},
        // libavformat reads sample tables wherever it walks, user data included.
        Case{"SampleSizesInUserData",
             [] {
               return Movie(Header(), {Track("soun", Box("samr", Zeros(28)), 1,
                                             Box("udta", ConstantSizes(kMillions)))});
             }},
        Case{"SampleSizesAtTheTopLevel", [] {
               return Join({Movie(Header(), {UnknownTrack({})}), ConstantSizes(kMillions)});
             }}));

INSTANTIATE_TEST_SUITE_P(
    EntriesBeyondTheirBox, ClaimingTables,
    testing::Values(
        Case{"KnownTrackOfShortOffsets",
             [] { return Movie(Header(), {KnownTrack(ShortTable("stco", 10'000'000, 4))}); },
             [] { return Movie(Header(), {KnownTrack(ShortTable("stco", 1, 4))}); }},
        Case{"SampleSizes",
             [] {
               return Movie(
                   Header(),
                   {UnknownTrack(FullBox("stsz", 0, Join({Be32(0), Be32(10'000), Be32(4)})))});
             }},
        Case{"CompactSampleSizes",
             [] {
               return Movie(
                   Header(),
                   {UnknownTrack(FullBox("stz2", 0, Join({Be32(16), Be32(300), Be16(4)})))});
             }},
        Case{"TimesToSamples",
             [] { return Movie(Header(), {UnknownTrack(ShortTable("stts", 1000, 8))}); }},
        Case{"CompositionOffsets",
             [] { return Movie(Header(), {UnknownTrack(ShortTable("ctts", 1000, 8))}); }},
        Case{"SyncSamples",
             [] { return Movie(Header(), {UnknownTrack(ShortTable("stss", 1000, 4))}); }},
        Case{"SamplesToChunks",
             [] { return Movie(Header(), {UnknownTrack(ShortTable("stsc", 1000, 12))}); }},
        Case{"ChunkOffsets",
             [] { return Movie(Header(), {UnknownTrack(ShortTable("stco", 1000, 4))}); }},
        Case{"LargeChunkOffsets",
             [] { return Movie(Header(), {UnknownTrack(ShortTable("co64", 1000, 8))}); }}));

// Tables whose claims fit leave a file the reader does not know to libavformat, as before.
TEST(ClaimingTables, ThatFitLeaveAnUnknownTrackToLibavformat) {
  for (const Bytes& bytes :
       {Movie(Header(), {UnknownTrack(Join({ConstantSizes(100), OneChunk(100)}))}),
        Movie(Header(),
              {UnknownTrack(Join({FullBox("stsz", 0, Join({Be32(0), Be32(2), Be32(4), Be32(4)})),
                                  FullBox("stz2", 0, Join({Be32(4), Be32(3), Be16(0x12)})),
                                  ShortTable("stco", 1, 4)}))})}) {
    rifftest::MemorySource file(bytes);
    ContainerLayout layout{};
    EXPECT_EQ(ReadMp4Layout(file, layout), VFW_E_UNKNOWN_FILE_TYPE);
  }
}

}  // namespace
}  // namespace mp4test
