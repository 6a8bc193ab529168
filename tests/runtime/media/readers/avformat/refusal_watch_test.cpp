// The refusal watch's heap budget: libavutil's blocks held during a read are bounded by a base
// and the file's size, a refusal beyond it is told apart from a shortage of memory, and freed
// blocks give their bytes back.
#include "runtime/media/readers/avformat/refusal_watch.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavutil/mem.h>
}

namespace tarvelo::test {
namespace {

using mediaplatform::avformat::kReadHeapBase;
using mediaplatform::avformat::kReadHeapPerFileByte;
using mediaplatform::avformat::RefusalWatch;

// Just over a quarter of the base: four such blocks are more than it.
constexpr std::size_t kQuarter = static_cast<std::size_t>(kReadHeapBase / 4) + 1;

TEST(RefusalWatchBudget, RefusesWhatWouldHoldMoreThanTheBase) {
  const RefusalWatch watch;
  void* first = av_malloc(kQuarter);
  void* second = av_malloc(kQuarter);
  void* third = av_malloc(kQuarter);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(av_malloc(kQuarter), nullptr);
  EXPECT_TRUE(watch.HeapBudgetSpent());
  EXPECT_FALSE(watch.AllocationRefused());
  av_free(third);
  void* again = av_malloc(kQuarter);  // a freed block's bytes count no more
  EXPECT_NE(again, nullptr);
  for (void* block : {first, second, again}) av_free(block);
}

TEST(RefusalWatchBudget, GrowsWithTheFile) {
  RefusalWatch watch;
  watch.AllowForFile(static_cast<std::int64_t>(kQuarter) / kReadHeapPerFileByte);
  void* blocks[4] = {};
  for (void*& block : blocks) block = av_malloc(kQuarter);
  for (void* block : blocks) EXPECT_NE(block, nullptr);
  EXPECT_FALSE(watch.HeapBudgetSpent());
  EXPECT_EQ(av_realloc(blocks[3], 3 * kQuarter), nullptr);  // growing a block counts its growth
  EXPECT_TRUE(watch.HeapBudgetSpent());
  for (void* block : blocks) av_free(block);
}

TEST(RefusalWatchBudget, HoldsNothingOutsideAWatch) {
  { const RefusalWatch watch; }
  void* block = av_malloc(2 * static_cast<std::size_t>(kReadHeapBase));
  EXPECT_NE(block, nullptr);
  av_free(block);
}

}  // namespace
}  // namespace tarvelo::test
