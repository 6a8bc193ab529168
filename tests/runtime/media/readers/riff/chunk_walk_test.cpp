// Checks the walk over a run of chunks at the bounds of what a file can hold.
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/read_budget.h"
#include "runtime/media/readers/riff/chunk_format.h"
#include "tests/support/readers/memory_source.h"
#include "tests/support/readers/riff_builder.h"

namespace tarvelo::test {
namespace {

using mediaplatform::Element;
using mediaplatform::ElementReader;
using mediaplatform::Fourcc;
using mediaplatform::ReadBudget;
using mediaplatform::Step;
using mediaplatform::riff::ChunkFormat;
using mediaplatform::riff::ChunkWalk;
using mediaplatform::riff::kMaxChunkHeaders;
using mediaplatform::riff::WideChunkSize;

constexpr std::uint64_t kLast = ~std::uint64_t{0};

// A file of the largest size whose one chunk, sized by a ds64 table, has an odd size that
// reaches its last offset: the pad byte that would follow lies past every offset there is.
TEST(ChunkWalk, EndsAfterAChunkThatReachesTheLastOffset) {
  MemorySource bytes(Join({Le32(Code("JUNK")), Le32(0xFFFFFFFF)}), kLast);
  const WideChunkSize sizes[] = {{.id = Fourcc("JUNK"), .size = kLast - 8}};
  const ChunkFormat chunks(sizes);
  ReadBudget budget{.headers = kMaxChunkHeaders};
  ElementReader file(bytes, budget);
  ChunkWalk walk(file, chunks, 0, kLast);
  Element chunk;
  ASSERT_EQ(walk.Next(chunk), Step::kElement);
  EXPECT_EQ(chunk.end, kLast);
  EXPECT_EQ(chunks.DeclaredSize(chunk), kLast - 8);
  EXPECT_EQ(walk.Next(chunk), Step::kEnd);
  EXPECT_EQ(bytes.Reads().size(), 1u);
}

// A ds64 size that would end past the last offset there is overruns the walk, yet the chunk
// keeps the size its header declares; a 32-bit size is the chunk's body as it is.
TEST(ChunkWalk, KeepsTheDeclaredSizeOfAChunkPastTheLastOffset) {
  MemorySource bytes(
      Join({Le32(Code("data")), Le32(0xFFFFFFFF), Le32(Code("JUNK")), Le32(0xFFFFFFFF)}), 64);
  const WideChunkSize sizes[] = {{.id = Fourcc("data"), .size = kLast}};
  const ChunkFormat chunks(sizes);
  ReadBudget budget{.headers = kMaxChunkHeaders};
  ElementReader file(bytes, budget);
  Element chunk;
  ASSERT_EQ(ChunkWalk(file, chunks, 0, 64).Next(chunk), Step::kOverrun);
  EXPECT_EQ(chunk.end, kLast);
  EXPECT_EQ(chunks.DeclaredSize(chunk), kLast);
  ASSERT_EQ(ChunkWalk(file, chunks, 8, 64).Next(chunk), Step::kOverrun);
  EXPECT_EQ(chunk.end, std::uint64_t{16} + 0xFFFFFFFF);
  EXPECT_EQ(chunks.DeclaredSize(chunk), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tarvelo::test
