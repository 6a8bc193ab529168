// A fixture that loads the module once for a suite and fails every test that leaves anything
// of the host or the platform alive.
#ifndef TARVELO_TESTS_HOSTILE_THROUGH_MODULE_H_
#define TARVELO_TESTS_HOSTILE_THROUGH_MODULE_H_

#include <gtest/gtest.h>

#include <memory>

#include "runtime/host/module_loader.h"
#include "tests/support/probe/probe_call.h"

namespace tarvelo::test {

template <typename Base = testing::Test>
class ThroughModule : public Base {
 protected:
  static void SetUpTestSuite() {
    module_ = std::make_unique<korvid::LoadedModule>(TARVELO_MODULE_PATH);
  }
  static void TearDownTestSuite() {
    module_.reset();
    EXPECT_EQ(LeftAlive(), "") << "after unloading the module";
  }
  void TearDown() override { EXPECT_EQ(LeftAlive(), ""); }

  static korvid::LoadedModule& Module() { return *module_; }

 private:
  inline static std::unique_ptr<korvid::LoadedModule> module_;
};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_HOSTILE_THROUGH_MODULE_H_
