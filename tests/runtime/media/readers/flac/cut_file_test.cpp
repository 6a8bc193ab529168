// FLAC files cut short, as a download stopped or a copy cut leaves them, whose STREAMINFO still
// counts the samples of the whole stream: the reader times each by the samples of the frames
// that it holds, found by its last frame header, where libavformat takes STREAMINFO's count; the
// layouts are otherwise the same, whole files keep STREAMINFO's count, and nothing of the
// platform stays alive. The fixture cut so is in both_readers_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/flac/flac_layout.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/flac_block_builder.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/reader_comparison.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

constexpr std::uint32_t kRate = 8000;
constexpr std::uint16_t kBlock = 4096;  // STREAMINFO's

// A mono file whose STREAMINFO counts the samples, then the frames.
Bytes File(std::uint64_t samples, const Bytes& frames) {
  return FlacFile(
      {FlacBlock(FlacBlockType::kStreamInfo, FlacStreamInfo(kRate, 1, 16, samples), true)}, frames);
}

// count frames of STREAMINFO's block size numbered from 0, and a last one of lastBlock samples.
Bytes FixedFrames(int count, std::uint16_t lastBlock) {
  Bytes frames;
  for (int i = 0; i < count; ++i)
    frames = Join({frames, FlacConstantFrame(static_cast<std::uint64_t>(i), kBlock)});
  return Join({frames, FlacConstantFrame(static_cast<std::uint64_t>(count), lastBlock)});
}

// Frames of variable blocks, numbered by their first samples.
Bytes VariableFrames(std::initializer_list<std::uint16_t> blocks) {
  Bytes frames;
  std::uint64_t first = 0;
  for (const std::uint16_t block : blocks) {
    frames = Join({frames, FlacConstantFrame(first, block, true)});
    first += block;
  }
  return frames;
}

Bytes CutBy(Bytes file, std::size_t bytes) {
  file.resize(file.size() - bytes);
  return file;
}

// Nine whole frames of 4096 samples and a last of 1000: 37,864 samples.
constexpr std::uint64_t kWholeSamples = 9 * kBlock + 1000;
Bytes Whole() { return File(kWholeSamples, FixedFrames(9, 1000)); }
// The frames of a file cut short end where the frames that follow would have started.
Bytes FirstFramesOf(int count) { return File(kWholeSamples, FixedFrames(count - 1, kBlock)); }

struct CutCase {
  const char* name;
  Bytes (*make)();
  std::uint64_t samplesHeld;
};
void PrintTo(const CutCase& row, std::ostream* out) { *out << row.name; }

const CutCase kCuts[] = {
    {"cut inside its fifth frame", +[] { return CutBy(FirstFramesOf(5), 4); }, 4 * kBlock},
    {"cut inside its fifth frame's header", +[] { return CutBy(FirstFramesOf(5), 10); },
     4 * kBlock},
    {"cut after its fourth frame", +[] { return FirstFramesOf(4); }, 4 * kBlock},
    {"cut inside its first frame", +[] { return CutBy(FirstFramesOf(1), 3); }, 0},
    {"cut inside its last frame", +[] { return CutBy(Whole(), 1); }, 9 * kBlock},
    {"of variable blocks, cut inside its fourth frame",
     +[] {
       return CutBy(File(kWholeSamples, VariableFrames({1000, 3000, 2000, 4000})), 2);
     },
     6000},
};

REFERENCE_TIME TimeOf(std::uint64_t samples) {
  return *mp::ReferenceTimeInWholeMicroseconds(samples, kRate);
}

class CutFile : public PlatformTest, public testing::WithParamInterface<CutCase> {};

TEST_P(CutFile, LastsAsLongAsTheSamplesItHolds) {
  ExpectTheSameLayoutButTheDuration(mp::ReadFlacLayout, GetParam().make(),
                                    TimeOf(GetParam().samplesHeld), TimeOf(kWholeSamples));
}

INSTANTIATE_TEST_SUITE_P(FlacFiles, CutFile, testing::ValuesIn(kCuts));

// Files that hold every sample that STREAMINFO counts, whatever follows their last frame, and
// one that holds more: STREAMINFO's count, as libavformat gives it.
struct WholeCase {
  const char* name;
  Bytes (*make)();
};
void PrintTo(const WholeCase& row, std::ostream* out) { *out << row.name; }

const WholeCase kWholeFiles[] = {
    {"whole", Whole},
    {"with an ID3v1 tag after its frames",
     +[] {
       return Join({Whole(), Text("TAG"), Filler(125)});
     }},
    {"with other bytes after its frames",
     +[] {
       return Join({Whole(), Filler(300, 0x55)});
     }},
    {"of more frames than STREAMINFO counts",
     +[] { return File(kWholeSamples, FixedFrames(12, 1000)); }},
    {"of variable blocks",
     +[] {
       return File(kWholeSamples,
                   VariableFrames({4096, 4096, 4096, 4096, 4096, 4096, 4096, 4096, 4096, 1000}));
     }},
};

mp::ContainerLayout AsItIs(mp::ContainerLayout layout) { return layout; }

class WholeFile : public PlatformTest, public testing::WithParamInterface<WholeCase> {};

TEST_P(WholeFile, KeepsStreamInfosCount) {
  const Bytes bytes = GetParam().make();
  ExpectTheStatusOfBuiltFile(mp::ReadFlacLayout, AsItIs, bytes, S_OK, 1);
  MemorySource file(bytes);
  mp::ContainerLayout layout{};
  ASSERT_EQ(mp::ReadFlacLayout(file, layout), S_OK);
  EXPECT_EQ(layout.duration, TimeOf(kWholeSamples));
}

INSTANTIATE_TEST_SUITE_P(FlacFiles, WholeFile, testing::ValuesIn(kWholeFiles));

}  // namespace
}  // namespace tarvelo::test
