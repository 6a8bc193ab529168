// Memory running short at every allocation of a whole call through the loader: in the host
// runtime, the loader, the module and the platform. At each point the call gives a struct or an
// error, never terminates the host and never lets an exception out, and leaves nothing alive.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/host/module_loader.h"
#include "runtime/host/zy_access.h"
#include "tests/hostile/through_module.h"
#include "tests/support/allocation_faults.h"
#include "tests/support/case_label.h"
#include "tests/support/outcome_fault.h"
#include "tests/support/probe_call.h"

namespace {

// One fixture, and whether memory stays short once an allocation has failed.
struct ShortageCase {
  const char* fixture;  // relative to the fixture folder
  bool lasting;
};

void PrintTo(const ShortageCase& row, std::ostream* out) {
  *out << row.fixture << (row.lasting ? ", lasting" : ", one allocation");
}

// Describes how the outcome is neither a struct, nor one of the module's errors, nor an error
// that the module's exception or the host's shortage of memory ended it with; empty when it is
// one of them. (The module throws when it cannot convert the path, for want of memory too.)
std::string ShortageFault(const korvid::CallOutcome& outcome) {
  if (outcome.error && (outcome.error->identifier() == "KORVID:outOfMemory" ||
                        outcome.error->identifier() == "KORVID:moduleException")) {
    if (outcome.error->message().empty()) return "the error has no message";
    return outcome.result ? "the call raised an error and also returned a value" : "";
  }
  return testsupport::OutcomeFault(outcome);
}

class MemoryShortage : public ThroughModule<testing::TestWithParam<ShortageCase>> {};

TEST_P(MemoryShortage, EveryAllocationOfACallMayFail) {
  const std::filesystem::path file =
      std::filesystem::path(TARVELO_FIXTURE_DIR) / GetParam().fixture;
  const korvid::ProbeTarget target{file.parent_path().string(), file.filename().string()};
  // A first call in plenty, so that what the platform loads once is loaded before the sweep.
  std::string inPlenty;
  {
    const korvid::CallOutcome outcome = testsupport::ProbeOnce(Module(), target);
    ASSERT_EQ(ShortageFault(outcome), "");
    inPlenty = testsupport::OutcomeLabel(outcome);
  }
  ASSERT_EQ(testsupport::LeftAlive(), "");

  bool struck = true;
  std::size_t failing = 0;
  for (; struck; ++failing) {
    korvid::CallOutcome outcome;
    bool escaped = false;
    {
      const korvid::ArrayOwner folder(zyCreateString(target.folder.c_str()));
      const korvid::ArrayOwner name(zyCreateString(target.name.c_str()));
      const std::array<const zyArray*, 2> inputs = {folder.get(), name.get()};
      const testsupport::AllocationFault fault(failing, GetParam().lasting);
      try {
        outcome = Module().Call(inputs, 1);
      } catch (...) {
        escaped = true;
      }
      struck = fault.Struck();
    }
    ASSERT_FALSE(escaped) << "an exception left the call at allocation " << failing;
    ASSERT_EQ(ShortageFault(outcome), "") << "at allocation " << failing;
    if (!struck) {
      EXPECT_EQ(testsupport::OutcomeLabel(outcome), inPlenty) << "with no fault";
    }
    outcome = {};
    ASSERT_EQ(testsupport::LeftAlive(), "") << "at allocation " << failing;
  }
  RecordProperty("allocations", static_cast<int>(failing - 1));
}

// A few files of each reader: AVI and WAV through the RIFF reader, the others through
// libavformat, each ending in a struct or in an error.
std::vector<ShortageCase> Cases() {
  std::vector<ShortageCase> cases;
  for (const char* fixture : {"mjpeg_pcm.avi", "two_video_two_audio.avi", "empty.avi",
                              "pcm_stereo.wav", "pcm_6ch_extensible.wav", "avformat/h264_aac.mp4",
                              "avformat/tone.mp3", "avformat/truncated_index.mp4"}) {
    cases.push_back({fixture, false});
    cases.push_back({fixture, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MemoryShortage, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ShortageCase>& info) {
                           return testsupport::CaseLabel(info.param.fixture) +
                                  (info.param.lasting ? "Lasting" : "Once");
                         });

}  // namespace
