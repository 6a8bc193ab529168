// Runs the probe driver on a scripted graph and checks that it left nothing alive.
#ifndef TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_PROBE_H_
#define TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_PROBE_H_

#include <gtest/gtest.h>

#include <vector>

#include "module/probe/probe_driver.h"
#include "module/record/probe_record.h"
#include "runtime/host/warning_capture.h"
#include "tests/support/scripted_platform/live_counts.h"
#include "tests/support/scripted_platform/platform_fixture.h"
#include "tests/support/scripted_platform/scripted_graph.h"

namespace tarvelo::test {

inline constexpr const char* kFolder = "C:\\media";
inline constexpr const char* kFileName = "clip.avi";
inline constexpr const char* kJoinedPath = "C:\\media\\clip.avi";

struct ProbeOutcome {
  HRESULT status = S_OK;
  ProbeRecord record{};
  std::vector<korvid::Warning> warnings;
};

// Probes scripted graphs with COM held for the test.
class ScriptedProbeTest : public PlatformFixture {
 protected:
  // Probes kFolder\kFileName rendered as the given graph.
  static ProbeOutcome Probe(ScriptedGraph graph) {
    RegisterScriptedGraph(kJoinedPath, std::move(graph));
    ProbeOutcome outcome;
    korvid::ScopedWarningCapture capture;
    outcome.status = GetTarvelo(kFolder, kFileName, outcome.record);
    outcome.warnings = capture.warnings();
    EXPECT_EQ(Live(), LiveCounts{});
    return outcome;
  }
};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_PROBE_H_
