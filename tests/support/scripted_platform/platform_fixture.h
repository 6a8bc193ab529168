// A fixture that holds COM for a test and checks, when the test ends, that nothing of the
// portable platform is alive.
#ifndef TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_PLATFORM_FIXTURE_H_
#define TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_PLATFORM_FIXTURE_H_

#include <gtest/gtest.h>

#include "platform/media_api.h"
#include "tests/support/scripted_platform/live_counts.h"
#include "tests/support/scripted_platform/scripted_graph.h"

namespace tarvelo::test {

class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
  void TearDown() override {
    ClearScriptedGraphs();
    CoUninitialize();
    EXPECT_EQ(Live(), LiveCounts{});
  }
};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_PLATFORM_FIXTURE_H_
