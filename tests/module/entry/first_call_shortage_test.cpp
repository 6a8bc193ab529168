// Memory running short at each allocation of a freshly loaded module's first call in turn: the
// COM start-up and the unload callback's registration stay balanced whatever fails, and a
// shortage anywhere, the path's conversion included, reads as out of memory.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "runtime/host/module_loader.h"
#include "tests/support/heap/allocation_faults.h"
#include "tests/support/probe/outcome_fault.h"
#include "tests/support/probe/probe_call.h"
#include "tests/support/scripted_platform/live_counts.h"
#include "tests/support/scripted_platform/scripted_graph.h"

namespace tarvelo::test {
namespace {

const korvid::ProbeTarget kTarget{"C:\\media", "clip.avi"};

struct FirstCallCase {
  const char* label;
  bool lasting;     // memory stays short once an allocation has failed
  bool secondCall;  // a call in plenty follows the first before the module is unloaded
};

void PrintTo(const FirstCallCase& row, std::ostream* out) { *out << row.label; }

// Describes how the outcome of a call under a fault is neither a struct, nor one of the
// module's errors, nor the host's out of memory; empty when it is one of them.
std::string ShortageFault(const korvid::CallOutcome& outcome) {
  if (outcome.error && outcome.error->identifier() == "KORVID:outOfMemory")
    return outcome.result ? "the call raised an error and also returned a value" : "";
  return OutcomeFault(outcome);
}

class FirstCallShortage : public testing::TestWithParam<FirstCallCase> {
 protected:
  void TearDown() override {
    ClearScriptedGraphs();
    EXPECT_EQ(LeftAlive(), "");
  }
};

TEST_P(FirstCallShortage, KeepsComBalancedAndReadsAsOutOfMemory) {
  bool registrationFailed = false;
  bool struck = true;
  for (std::size_t failing = 0; struck; ++failing) {
    ResetComCalls();
    RegisterScriptedGraph("C:\\media\\clip.avi", {.duration = 15'000'000});
    std::optional<korvid::LoadedModule> module(std::in_place, TARVELO_MODULE_PATH);
    korvid::CallOutcome first;
    {
      const korvid::ArrayOwner folder(zyCreateString(kTarget.folder.c_str()));
      const korvid::ArrayOwner name(zyCreateString(kTarget.name.c_str()));
      const std::array<const zyArray*, 2> inputs = {folder.get(), name.get()};
      const AllocationFault fault(failing, GetParam().lasting);
      first = module->Call(inputs, 1);
      struck = fault.Struck();
    }
    ASSERT_EQ(ShortageFault(first), "")
        << "at allocation " << failing << ": " << OutcomeLabel(first);
    if (!struck) {
      EXPECT_EQ(OutcomeLabel(first), "struct");
    }
    // COM was started and the callback that would end it is missing.
    if (ComCalls().coInitialize == 1 && module->AtExitCount() == 0) registrationFailed = true;
    first = {};

    if (GetParam().secondCall) {
      EXPECT_EQ(OutcomeLabel(ProbeOnce(*module, kTarget)), "struct")
          << "after allocation " << failing << " failed";
    }
    module.reset();
    EXPECT_EQ(ComCalls().coUninitialize, ComCalls().coInitialize) << "at allocation " << failing;
    ASSERT_EQ(LeftAlive(), "") << "at allocation " << failing;
  }
  EXPECT_TRUE(registrationFailed) << "no failing allocation was that of the registration";
}

INSTANTIATE_TEST_SUITE_P(Faults, FirstCallShortage,
                         testing::Values(FirstCallCase{"OnceThenUnloaded", false, false},
                                         FirstCallCase{"OnceThenCalledAgain", false, true},
                                         FirstCallCase{"LastingThenUnloaded", true, false},
                                         FirstCallCase{"LastingThenCalledAgain", true, true}),
                         [](const testing::TestParamInfo<FirstCallCase>& info) {
                           return info.param.label;
                         });

}  // namespace
}  // namespace tarvelo::test
