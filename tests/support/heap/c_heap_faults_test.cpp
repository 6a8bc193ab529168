// The C heap's countdown: the allocation named fails, alone or with every one after it, and
// nothing fails unarmed.
#include "tests/support/heap/c_heap_faults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace tarvelo::test {
namespace {

// Makes four allocations of each kind in turn and returns which of them failed.
std::vector<bool> FailuresOfFourAllocations(std::size_t failing, bool lasting, bool& struck) {
  std::vector<void*> blocks(4, nullptr);
  {
    const CHeapFault fault(failing, lasting);
    blocks[0] = std::malloc(16);
    blocks[1] = std::calloc(2, 8);
    blocks[2] = std::realloc(nullptr, 16);
    if (posix_memalign(&blocks[3], 64, 16) != 0) blocks[3] = nullptr;
    struck = fault.Struck();
    EXPECT_EQ(fault.Counted(), 4U);
  }
  std::vector<bool> failed;
  for (void* block : blocks) {
    failed.push_back(block == nullptr);
    std::free(block);
  }
  return failed;
}

TEST(CHeapFault, FailsTheAllocationNamed) {
  bool struck = false;
  EXPECT_EQ(FailuresOfFourAllocations(2, false, struck),
            (std::vector<bool>{false, false, true, false}));
  EXPECT_TRUE(struck);
}

TEST(CHeapFault, LastingFailsEveryOneFromTheOneNamed) {
  bool struck = false;
  EXPECT_EQ(FailuresOfFourAllocations(1, true, struck),
            (std::vector<bool>{false, true, true, true}));
  EXPECT_TRUE(struck);
}

TEST(CHeapFault, APositionBeyondTheAllocationsNeverStrikes) {
  bool struck = true;
  EXPECT_EQ(FailuresOfFourAllocations(4, true, struck),
            (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(struck);
}

}  // namespace
}  // namespace tarvelo::test
