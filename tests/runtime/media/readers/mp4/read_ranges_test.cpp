// What the MP4 reader reads of a file: box headers and the bodies that describe the streams,
// never the sample tables or the media data, whether the movie comes first or last; it reads
// a few blocks from where each cluster of headers starts, so no read starts inside a table,
// and what it reads does not grow with the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/media/readers/mp4/mp4_layout.h"
#include "tests/support/readers/box_builder.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/memory_source.h"

namespace tarvelo::test {
namespace {

struct Range {
  std::uint64_t begin;
  std::uint64_t end;
};

std::uint64_t Be(const std::vector<BYTE>& bytes, std::size_t offset, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
  return value;
}

// Collects the bodies of the sample tables and the media data by walking the boxes the
// container boxes hold (a walk of the test's own, with 32- and 64-bit sizes).
void CollectUnread(const std::vector<BYTE>& file, std::uint64_t begin, std::uint64_t end,
                   std::vector<Range>& unread) {
  const std::vector<std::string> containers = {"moov", "trak", "mdia", "minf", "stbl", "edts"};
  const std::vector<std::string> tables = {"stts", "stsz", "stz2", "stco", "co64",
                                           "stsc", "ctts", "stss", "sdtp", "mdat"};
  while (begin + 8 <= end) {
    std::uint64_t size = Be(file, begin, 4);
    const std::string type(file.begin() + static_cast<std::ptrdiff_t>(begin + 4),
                           file.begin() + static_cast<std::ptrdiff_t>(begin + 8));
    std::uint64_t header = 8;
    if (size == 1) size = Be(file, begin + 8, 8), header = 16;
    if (size == 0) size = end - begin;
    if (std::ranges::find(tables, type) != tables.end())
      unread.push_back({begin + header, begin + size});
    if (std::ranges::find(containers, type) != containers.end())
      CollectUnread(file, begin + header, begin + size, unread);
    begin += size;
  }
}

class ReadRanges : public testing::TestWithParam<const char*> {};

TEST_P(ReadRanges, StartOutsideTheSampleTablesAndTheMediaData) {
  const std::vector<BYTE> bytes = LoadFixture(GetParam());
  std::vector<Range> unread;
  CollectUnread(bytes, 0, bytes.size(), unread);
  ASSERT_FALSE(unread.empty());
  MemorySource file(bytes);
  mediaplatform::ContainerLayout layout{};
  ASSERT_EQ(mediaplatform::ReadMp4Layout(file, layout), S_OK);
  for (const ByteRange& read : file.Reads()) {
    for (const Range& body : unread) {
      EXPECT_TRUE(read.offset < body.begin || read.offset >= body.end)
          << "read of " << read.count << " bytes at " << read.offset << " starts in the body at "
          << body.begin;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReadRanges,
                         testing::Values("mp4/moov_last.mp4", "mp4/moov_first.mp4",
                                         "mp4/large_sizes.mp4", "mp4/four_tracks.mp4",
                                         "mp4/mjpeg_twos.mov"));

// Two tracks whose sample tables hold the given bytes each, the movie after the media data.
Bytes FilmWithTables(std::size_t tableBytes) {
  const Bytes audio = Track("soun", SowtEntry(2, 48000), 1, {}, tableBytes);
  const Bytes video =
      Track("vide", Avc1Entry(16, 16, {1, 0x42, 0xC0, 0x1E, 0xFF, 0xE0, 0x00}), 1, {}, tableBytes);
  return Join({FileType(), Box("mdat", Filler(1000)),
               Box("moov", Join({MovieHeader(1000, 7'200'000), video, audio}))});
}

TEST(ReadRanges, DoNotGrowWithTheSampleTables) {
  MemorySource small(FilmWithTables(8 << 10));
  MemorySource large(FilmWithTables(8 << 20));
  mediaplatform::ContainerLayout layout{};
  ASSERT_EQ(mediaplatform::ReadMp4Layout(small, layout), S_OK);
  ASSERT_EQ(mediaplatform::ReadMp4Layout(large, layout), S_OK);
  EXPECT_EQ(large.Reads().size(), small.Reads().size());
  std::uint64_t bytes = 0;
  for (const ByteRange& read : large.Reads()) bytes += read.count;
  EXPECT_LE(bytes, 4u * 4096u);
}

}  // namespace
}  // namespace tarvelo::test
