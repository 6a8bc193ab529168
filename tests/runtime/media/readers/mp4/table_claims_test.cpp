// Files whose sample tables claim more samples or entries than the file holds, which would make
// libavformat index them all: the MP4 reader describes each one it knows from its sample
// entries, as it describes the same file with sound tables, and refuses every other one
// (VFW_E_INVALID_FILE_FORMAT) rather than leave it to libavformat. These files never reach
// libavformat here.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "runtime/media/readers/mp4/mp4_layout.h"
#include "tests/support/readers/box_builder.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::ReadMp4Layout;

constexpr std::uint32_t kMillions = 89'000'000;

// A table that claims count entries and holds one of entryBytes.
Bytes ShortTable(std::string_view type, std::uint32_t count, std::size_t entryBytes) {
  return FullBox(type, 0, Join({Be32(count), Filler(entryBytes)}));
}

const Bytes kAvcConfig = {1, 0x42, 0xC0, 0x1E, 0xFF, 0xE0, 0x00};

// A track the MP4 reader knows and one it leaves.
Bytes KnownTrack(const Bytes& tables) {
  return Track("vide", Avc1Entry(32, 24, kAvcConfig), 1, {}, 0, tables);
}
Bytes UnknownTrack(const Bytes& tables) {
  return Track("soun", Box("samr", Filler(28)), 1, {}, 0, tables);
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
  MemorySource file(GetParam().make());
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
  MemorySource soundFile(GetParam().sound());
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
                                 FullBox("stco", 0, Join({Be32(200'000), Filler(800'000)}))}))});
             }},
        // libavformat reads sample tables wherever it walks, user data included.
        Case{"SampleSizesInUserData",
             [] {
               return Movie(Header(), {Track("soun", Box("samr", Filler(28)), 1,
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

// MPEG-4 Part 2 video, whose size libavformat learns from the stream, is left to it where its
// tables fit the file; where they do not, the reader describes it from its entry: the entry's
// type, size and depth, the configuration of its descriptor after the bitmap header.
const Bytes kVideoObjectLayer = {0x00, 0x00, 0x01, 0xB0, 0x01, 0x00, 0x00, 0x01, 0xB5, 0x89,
                                 0x13, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x20, 0x00,
                                 0xC4, 0x8D, 0x88, 0x00, 0xF5, 0x14, 0x04, 0x3C, 0x14, 0x63};
constexpr BYTE kObjectMpeg4Visual = 0x20;
constexpr BYTE kObjectMpeg2VideoMain = 0x61;
constexpr DWORD kMp4vCode = 0x7634706D;  // 'mp4v', its first character in the lowest byte

struct Mpeg4Case {
  const char* name;
  Bytes (*children)();  // of the entry
  HRESULT status;
  std::vector<BYTE> codecData = {};
  DWORD aspectX = 0;  // the picture's aspect ratio, when the status is S_OK
  DWORD aspectY = 0;
};

void PrintTo(const Mpeg4Case& row, std::ostream* out) { *out << row.name; }

class Mpeg4VideoOfClaimingTables : public testing::TestWithParam<Mpeg4Case> {};

TEST_P(Mpeg4VideoOfClaimingTables, IsDescribedFromItsEntry) {
  const Mpeg4Case& row = GetParam();
  const Bytes entry = VisualEntry("mp4v", 32, 24, row.children());
  for (const std::uint32_t samples : {kMillions, 1u}) {
    MemorySource file(Movie(Header(), {Track("vide", entry, 1, {}, 0,
                                             Join({ConstantSizes(samples), OneChunk(samples)}))}));
    ContainerLayout layout{};
    const HRESULT status = ReadMp4Layout(file, layout);
    EXPECT_TRUE(file.ReadsStayedInside());
    const HRESULT expected = samples == 1 ? VFW_E_UNKNOWN_FILE_TYPE : row.status;
    ASSERT_EQ(status, expected) << samples << " samples";
    if (FAILED(expected)) continue;
    ASSERT_EQ(layout.streams.size(), 1u);
    const mediaplatform::StreamLayout& stream = layout.streams[0];
    EXPECT_TRUE(IsEqualGUID(stream.subtype, FourccGuid(kMp4vCode)));
    ASSERT_TRUE(IsEqualGUID(stream.formattype, FORMAT_VideoInfo2));
    ASSERT_EQ(stream.format.size(), sizeof(VIDEOINFOHEADER2) + row.codecData.size());
    VIDEOINFOHEADER2 header{};
    std::memcpy(&header, stream.format.data(), sizeof(header));
    EXPECT_EQ(header.bmiHeader.biWidth, 32);
    EXPECT_EQ(header.bmiHeader.biHeight, 24);
    EXPECT_EQ(header.bmiHeader.biBitCount, 24);
    EXPECT_EQ(header.bmiHeader.biCompression, kMp4vCode);
    EXPECT_EQ(header.dwPictAspectRatioX, row.aspectX);
    EXPECT_EQ(header.dwPictAspectRatioY, row.aspectY);
    EXPECT_EQ(std::vector<BYTE>(stream.format.begin() + sizeof(header), stream.format.end()),
              row.codecData);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, Mpeg4VideoOfClaimingTables,
    testing::Values(Mpeg4Case{"WithItsConfiguration",
                              [] { return Esds(kObjectMpeg4Visual, kVideoObjectLayer); }, S_OK,
                              kVideoObjectLayer, 4, 3},
                    Mpeg4Case{"WithoutADescriptor", [] { return Bytes{}; }, S_OK, {}, 4, 3},
                    Mpeg4Case{"WithAPixelShape",
                              [] {
                                return Join({Esds(kObjectMpeg4Visual, kVideoObjectLayer),
                                             Box("pasp", Join({Be32(4), Be32(3)}))});
                              },
                              S_OK, kVideoObjectLayer, 16, 9},
                    // The descriptor's object type makes the stream MPEG-2 video, and each
                    // descriptor would replace the configuration.
                    Mpeg4Case{"OfMpeg2Video",
                              [] { return Esds(kObjectMpeg2VideoMain, kVideoObjectLayer); },
                              VFW_E_INVALID_FILE_FORMAT},
                    Mpeg4Case{"WithTwoDescriptors",
                              [] {
                                const Bytes esds = Esds(kObjectMpeg4Visual, kVideoObjectLayer);
                                return Join({esds, esds});
                              },
                              VFW_E_INVALID_FILE_FORMAT}));

// Tables whose claims fit leave a file the reader does not know to libavformat, as before.
TEST(ClaimingTables, ThatFitLeaveAnUnknownTrackToLibavformat) {
  for (const Bytes& bytes :
       {Movie(Header(), {UnknownTrack(Join({ConstantSizes(100), OneChunk(100)}))}),
        Movie(Header(),
              {UnknownTrack(Join({FullBox("stsz", 0, Join({Be32(0), Be32(2), Be32(4), Be32(4)})),
                                  FullBox("stz2", 0, Join({Be32(4), Be32(3), Be16(0x12)})),
                                  ShortTable("stco", 1, 4)}))})}) {
    MemorySource file(bytes);
    ContainerLayout layout{};
    EXPECT_EQ(ReadMp4Layout(file, layout), VFW_E_UNKNOWN_FILE_TYPE);
  }
}

}  // namespace
}  // namespace tarvelo::test
