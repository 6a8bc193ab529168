// Checks that the readers read headers only: never the samples, never an index, and no more
// for a long file than for a short one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/media/readers/riff/chunk_format.h"
#include "runtime/media/readers/riff/riff_layout.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/riff_builder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;
using mediaplatform::ReadRiffLayout;

std::uint32_t LoadSize(const Bytes& bytes, std::uint64_t at) {
  return static_cast<std::uint32_t>(bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 |
                                    static_cast<std::uint32_t>(bytes[at + 7]) << 24);
}

// Returns the runs a header reader has no business in: the contents of movi, the samples of
// data, the entries of an indx (its header is how a reader steps over it) and idx1 whole.
// Looks into hdrl and strl for indx.
std::vector<ByteRange> ForbiddenRanges(const Bytes& bytes, std::uint64_t begin, std::uint64_t end) {
  std::vector<ByteRange> forbidden;
  for (std::uint64_t at = begin; at + 8 <= end;) {
    const std::uint64_t size = LoadSize(bytes, at);
    const std::uint64_t bodyEnd = std::min<std::uint64_t>(at + 8 + size, end);
    const std::uint32_t code = Code({reinterpret_cast<const char*>(&bytes[at]), 4});
    const std::uint32_t type =
        at + 12 <= end ? Code({reinterpret_cast<const char*>(&bytes[at + 8]), 4}) : 0;
    if (code == Code("idx1")) forbidden.push_back({at, bodyEnd - at});
    if (code == Code("data") || code == Code("indx"))
      forbidden.push_back({at + 8, bodyEnd - (at + 8)});
    if (code == Code("LIST") && type == Code("movi") && bodyEnd > at + 12)
      forbidden.push_back({at + 12, bodyEnd - (at + 12)});
    if (code == Code("LIST") && (type == Code("hdrl") || type == Code("strl"))) {
      const std::vector<ByteRange> inner = ForbiddenRanges(bytes, at + 12, bodyEnd);
      forbidden.insert(forbidden.end(), inner.begin(), inner.end());
    }
    at += 8 + size + (size & 1);
  }
  return forbidden;
}

// Returns the children of the top-level hdrl list, cut to the file: the reader holds them with
// one read, a super index among them included. None for a file without one.
std::optional<ByteRange> HeaderListChildren(const Bytes& bytes) {
  for (std::uint64_t at = 12; at + 12 <= bytes.size();) {
    const std::uint64_t size = LoadSize(bytes, at);
    if (Code({reinterpret_cast<const char*>(&bytes[at]), 4}) == Code("LIST") &&
        Code({reinterpret_cast<const char*>(&bytes[at + 8]), 4}) == Code("hdrl")) {
      const std::uint64_t end = std::min<std::uint64_t>(at + 8 + size, bytes.size());
      return ByteRange{at + 12, end - (at + 12)};
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

bool Overlaps(const ByteRange& a, const ByteRange& b) {
  return a.offset < b.offset + b.count && b.offset < a.offset + a.count;
}

// Fails the test for every read that touches a forbidden run.
void ExpectHeadersOnly(const Bytes& bytes) {
  MemorySource file(bytes);
  ContainerLayout layout;
  EXPECT_EQ(ReadRiffLayout(file, layout), S_OK);
  const std::vector<ByteRange> forbidden = ForbiddenRanges(bytes, 12, bytes.size());
  const std::optional<ByteRange> held = HeaderListChildren(bytes);
  for (const ByteRange& read : file.Reads()) {
    if (read == held) continue;  // the one read of the whole header list
    for (const ByteRange& run : forbidden) {
      EXPECT_FALSE(Overlaps(read, run)) << "read of " << read.count << " bytes at " << read.offset
                                        << " touches the run at " << run.offset;
    }
  }
}

class FixtureReads : public testing::TestWithParam<const char*> {};

TEST_P(FixtureReads, TouchNeitherSamplesNorIndex) { ExpectHeadersOnly(LoadFixture(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Files, FixtureReads,
                         testing::Values("pcm_stereo.wav", "pcm_6ch_extensible.wav",
                                         "float_mono.wav", "alaw_mono.wav", "truncated_data.wav",
                                         "rgb24_bottom_up.avi", "rgb565.avi", "mjpeg_pcm.avi",
                                         "two_video_two_audio.avi", "audio_only.avi",
                                         "truncated_hdrl.avi"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c != '.'; ++c)
                             if (*c != '_') name += *c;
                           return name;
                         });

Bytes AviWithData(std::size_t moviSize, std::size_t indexSize) {
  const Bytes superIndex = Chunk("indx", Filler(4096, 0xEE));
  return Avi(
      {List("strl", {Chunk("strh", StreamHeader({})), Chunk("strf", BitmapInfo({})), superIndex}),
       StreamList({.type = "auds", .rate = 8000, .length = 16}, WaveFormat({}))},
      moviSize, indexSize);
}

TEST(ReadCost, AviHeaderReadsSkipEveryIndex) { ExpectHeadersOnly(AviWithData(64, 64)); }

TEST(ReadCost, AviReadsDoNotGrowWithTheData) {
  MemorySource small(AviWithData(16, 16));
  MemorySource large(AviWithData(4 << 20, 1 << 20));
  ContainerLayout layout;
  ASSERT_EQ(ReadRiffLayout(small, layout), S_OK);
  ASSERT_EQ(ReadRiffLayout(large, layout), S_OK);
  EXPECT_EQ(small.Reads(), large.Reads());
}

TEST(ReadCost, WaveReadsDoNotGrowWithTheData) {
  MemorySource small(Wave(WaveFormat({}), 16));
  MemorySource large(Wave(WaveFormat({}), 8 << 20));
  ContainerLayout layout;
  ASSERT_EQ(ReadRiffLayout(small, layout), S_OK);
  ASSERT_EQ(ReadRiffLayout(large, layout), S_OK);
  EXPECT_EQ(small.Reads(), large.Reads());
}

TEST(ReadCost, AFileOfTinyChunksSpendsTheHeaderBudget) {
  Bytes junk;
  for (int i = 0; i < 3 * mediaplatform::riff::kMaxChunkHeaders; ++i) {
    const Bytes chunk = Chunk("JUNK", {});
    junk.insert(junk.end(), chunk.begin(), chunk.end());
  }
  MemorySource file(Riff("AVI ", {junk, List("hdrl", {StreamList({}, BitmapInfo({}))})}));
  ContainerLayout layout;
  EXPECT_EQ(ReadRiffLayout(file, layout), VFW_E_INVALID_FILE_FORMAT);
  // Every header the budget allows, and the RIFF header.
  EXPECT_LE(file.Reads().size(), std::size_t{mediaplatform::riff::kMaxChunkHeaders} + 1);
}

}  // namespace
}  // namespace tarvelo::test
