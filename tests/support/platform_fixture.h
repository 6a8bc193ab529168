// A fixture that holds COM for a test and checks, when the test ends, that nothing of the
// portable platform is alive.
#ifndef TARVELO_TESTS_SUPPORT_PLATFORM_FIXTURE_H_
#define TARVELO_TESTS_SUPPORT_PLATFORM_FIXTURE_H_

#include <gtest/gtest.h>

#include "platform/media_api.h"
#include "tests/support/live_counts.h"
#include "tests/support/scripted_graph.h"

namespace testsupport {

class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
  void TearDown() override {
    mediaplatform::testing::ClearScriptedGraphs();
    CoUninitialize();
    EXPECT_EQ(mediaplatform::testing::Live(), mediaplatform::testing::LiveCounts{});
  }
};

}  // namespace testsupport

#endif  // TARVELO_TESTS_SUPPORT_PLATFORM_FIXTURE_H_
