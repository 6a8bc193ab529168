// Streams that run past the span whose frames the ADTS reader counts: of frames of one length
// and of varying lengths, held whole or only their first bytes (a file of hours), behind a tag
// or not. Each is timed by its span within a bounded read, its duration that of its frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/media/readers/adts/adts_layout.h"
#include "runtime/media/readers/adts/adts_limits.h"
#include "runtime/media/readers/common/read_ahead_source.h"
#include "tests/support/readers/adts_builder.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/id3v2_tag_builder.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/scripted_platform/live_counts.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

constexpr AdtsFields kStereo48k{};
constexpr std::int64_t kRate = 48'000;
constexpr std::int64_t kSamplesPerFrame = 1024;
// The bytes of a file of hours that its source holds: the span and more.
constexpr std::uint64_t kHeldBytes = 2 * mp::adts::kCountedSpan;

// A silent frame padded to length bytes.
Bytes FrameOfLength(std::size_t length) {
  const Bytes block = SilentStereoBlock();
  return AdtsFrame(kStereo48k, Join({block, Filler(length - 7 - block.size())}));
}

// The frames that a stream repeats: one length, or four that vary.
Bytes OneLength() { return FrameOfLength(64); }
Bytes FourLengths() {
  return Join({FrameOfLength(40), FrameOfLength(95), FrameOfLength(150), FrameOfLength(71)});
}

struct LongStream {
  const char* name;
  Bytes (*cycle)();
  std::size_t framesPerCycle;
  std::uint64_t cycles;
  std::size_t tagFiller;  // the bytes of a leading tag's body; 0: no tag
  bool heldWhole;         // else the source holds only its first kHeldBytes
  // How far the duration may lie from its frames' length, in parts per million: 0 for frames
  // of one length, timed exactly.
  std::int64_t partsPerMillion;
};

void PrintTo(const LongStream& row, std::ostream* out) { *out << row.name; }

// Ten hours of frames at 48 kHz.
constexpr std::uint64_t kTenHoursOfFrames = 10 * 3600 * kRate / kSamplesPerFrame;

const LongStream kLongStreams[] = {
    {"OneLengthPastTheSpan", OneLength, 1, 3 * mp::adts::kCountedSpan / 64, 0, true, 0},
    {"OneLengthBehindATag", OneLength, 1, 3 * mp::adts::kCountedSpan / 64, 300, true, 0},
    {"VaryingLengthsPastTheSpan", FourLengths, 4, 3 * mp::adts::kCountedSpan / 356, 0, true, 1000},
    {"OneLengthOfTenHours", OneLength, 1, kTenHoursOfFrames, 0, false, 0},
    {"VaryingLengthsOfTenHours", FourLengths, 4, kTenHoursOfFrames / 4, 300, false, 1000},
};

class LongAdtsStream : public testing::TestWithParam<LongStream> {};

TEST_P(LongAdtsStream, IsTimedByItsSpanWithinABoundedRead) {
  const LongStream& row = GetParam();
  const Bytes tag = row.tagFiller == 0 ? Bytes{} : Id3v2Tag(3, Filler(row.tagFiller));
  const Bytes cycle = row.cycle();
  const std::uint64_t size = tag.size() + row.cycles * cycle.size();
  Bytes bytes = tag;
  while (bytes.size() < (row.heldWhole ? size : kHeldBytes))
    bytes.insert(bytes.end(), cycle.begin(), cycle.end());
  MemorySource file = row.heldWhole ? MemorySource(bytes) : MemorySource(bytes, size);
  {
    mp::ContainerLayout layout{};
    ASSERT_EQ(mp::ReadAdtsLayout(file, layout), S_OK);
    EXPECT_EQ(layout.streams.size(), 1u);
    const std::int64_t samples =
        static_cast<std::int64_t>(row.cycles * row.framesPerCycle) * kSamplesPerFrame;
    const REFERENCE_TIME length = (samples * 10'000'000 + kRate / 2) / kRate;
    ASSERT_TRUE(layout.duration.has_value());
    EXPECT_LE(std::llabs(*layout.duration - length), length / 1'000'000 * row.partsPerMillion)
        << *layout.duration << " against " << length;
  }
  // Each read lies within the tag, the span and a block past it, or at the end.
  for (const ByteRange& read : file.Reads()) {
    EXPECT_TRUE(read.offset + read.count <=
                    tag.size() + mp::adts::kCountedSpan + mp::kReadAheadBlock ||
                read.offset + mp::kReadAheadBlock >= size)
        << read.offset << "+" << read.count;
  }
  if (row.heldWhole) {
    EXPECT_TRUE(file.ReadsStayedInside());
  }
  EXPECT_EQ(Live(), LiveCounts{});
}

INSTANTIATE_TEST_SUITE_P(AdtsStreams, LongAdtsStream, testing::ValuesIn(kLongStreams),
                         [](const testing::TestParamInfo<LongStream>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tarvelo::test
