// Checks the walk over a run of chunks at the bounds of what a file can hold.
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/media/readers/riff/riff_chunk.h"
#include "runtime/media/readers/riff/riff_file.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/riff_builder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::riff::ChunkWalk;
using mediaplatform::riff::Fourcc;
using mediaplatform::riff::RiffFile;
using mediaplatform::riff::Step;
using mediaplatform::riff::WideChunkSize;

// A file of the largest size whose one chunk, sized by a ds64 table, has an odd size that
// reaches its last offset: the pad byte that would follow lies past every offset there is.
TEST(ChunkWalk, EndsAfterAChunkThatReachesTheLastOffset) {
  constexpr std::uint64_t kLast = ~std::uint64_t{0};
  MemorySource bytes(Join({Le32(Code("JUNK")), Le32(0xFFFFFFFF)}), kLast);
  const WideChunkSize sizes[] = {{.id = Fourcc("JUNK"), .size = kLast - 8}};
  RiffFile file(bytes, sizes);
  ChunkWalk walk(file, 0, kLast);
  mediaplatform::riff::Chunk chunk;
  ASSERT_EQ(walk.Next(chunk), Step::kChunk);
  EXPECT_EQ(chunk.End(), kLast);
  EXPECT_EQ(walk.Next(chunk), Step::kEnd);
  EXPECT_EQ(bytes.Reads().size(), 1u);
}

}  // namespace
}  // namespace tarvelo::test
