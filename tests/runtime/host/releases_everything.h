// A fixture that fails a test which leaves host arrays or host memory alive.
#ifndef TARVELO_TESTS_RUNTIME_HOST_RELEASES_EVERYTHING_H_
#define TARVELO_TESTS_RUNTIME_HOST_RELEASES_EVERYTHING_H_

#include <gtest/gtest.h>

#include "runtime/host/zy_access.h"

namespace tarvelo::test {

// Checks after every test that no host array and no zyMalloc block is left alive.
template <typename Base = testing::Test>
class ReleasesEverything : public Base {
 protected:
  void TearDown() override {
    EXPECT_EQ(korvid::LiveArrays(), 0u) << "host arrays left alive";
    EXPECT_EQ(korvid::LiveHostBlocks(), 0u) << "host memory blocks left alive";
  }
};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_RUNTIME_HOST_RELEASES_EVERYTHING_H_
