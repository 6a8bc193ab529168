// Memory running short at every allocation of a whole call through the loader: in the host
// runtime, the loader, the module and the platform, and in the platform's task memory and
// automation strings; and at every allocation of the C heap, where libavformat allocates. At
// each point the call gives a struct or an error, never terminates the host and never lets an
// exception out, and leaves nothing alive; a struct under a C-heap fault is the one that the
// call gives in plenty.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/host/module_loader.h"
#include "runtime/host/readable_writer.h"
#include "runtime/host/zy_access.h"
#include "tests/hostile/through_module.h"
#include "tests/support/heap/allocation_faults.h"
#ifdef TARVELO_C_HEAP_FAULTS
#include "tests/support/heap/c_heap_faults.h"
#endif
#include "tests/support/files/case_label.h"
#include "tests/support/probe/outcome_fault.h"
#include "tests/support/probe/probe_call.h"
#include "tests/support/scripted_platform/live_counts.h"

namespace tarvelo::test {
namespace {

// One fixture, and whether memory stays short once an allocation has failed.
struct ShortageCase {
  const char* fixture;  // relative to the fixture folder
  bool lasting;
};

void PrintTo(const ShortageCase& row, std::ostream* out) {
  *out << row.fixture << (row.lasting ? ", lasting" : ", one allocation");
}

// Describes how the outcome is neither a struct, nor one of the module's errors, nor the host's
// shortage of memory; empty when it is one of them.
std::string ShortageFault(const korvid::CallOutcome& outcome) {
  if (outcome.error && outcome.error->identifier() == "KORVID:outOfMemory") {
    if (outcome.error->message().empty()) return "the error has no message";
    return outcome.result ? "the call raised an error and also returned a value" : "";
  }
  return OutcomeFault(outcome);
}

// What one call under a fault gave, and whether an exception left it.
struct FaultedCall {
  korvid::CallOutcome outcome;
  bool escaped = false;
};

// Calls the module for the target with inputs made before and destroyed after the call; around
// the call alone runs `during`, which arms a fault, makes the call and disarms the fault.
template <typename During>
FaultedCall CallUnderFault(korvid::LoadedModule& module, const korvid::ProbeTarget& target,
                           During&& during) {
  FaultedCall call;
  const korvid::ArrayOwner folder(zyCreateString(target.folder.c_str()));
  const korvid::ArrayOwner name(zyCreateString(target.name.c_str()));
  const std::array<const zyArray*, 2> inputs = {folder.get(), name.get()};
  during([&] {
    try {
      call.outcome = module.Call(inputs, 1);
    } catch (...) {
      call.escaped = true;
    }
  });
  return call;
}

// Returns how a call under a fault went wrong: an exception out of it, an answer that is no
// struct or error, or what it left alive once its outcome is released; empty when it went right.
std::string FaultedCallFault(FaultedCall call) {
  if (call.escaped) return "an exception left the call";
  if (std::string fault = ShortageFault(call.outcome); !fault.empty()) return fault;
  call.outcome = {};
  return LeftAlive();
}

// Returns the fixture's folder and name as the module is given them.
korvid::ProbeTarget FixtureTarget(const char* fixture) {
  const std::filesystem::path file = std::filesystem::path(TARVELO_FIXTURE_DIR) / fixture;
  return {file.parent_path().string(), file.filename().string()};
}

// Probes the fixture once in plenty, so that what the platform loads once is loaded before a
// sweep, and returns its answer's label.
std::string AnswerInPlenty(korvid::LoadedModule& module, const korvid::ProbeTarget& target) {
  const korvid::CallOutcome outcome = ProbeOnce(module, target);
  EXPECT_EQ(ShortageFault(outcome), "");
  return OutcomeLabel(outcome);
}

// Makes the call with the Fault armed at every allocation in turn, from the first, until a call
// ends without its striking. Every call gives a struct or an error, lets no exception out and
// leaves nothing alive; where `compared` gives an answer of the call (given whether the fault
// struck), it is the one in plenty. Records how many allocations a call makes.
template <class Fault, typename Compared>
void SweepEveryAllocation(korvid::LoadedModule& module, const korvid::ProbeTarget& target,
                          bool lasting, const std::string& inPlenty, Compared&& compared) {
  bool struck = true;
  std::size_t failing = 0;
  for (; struck; ++failing) {
    FaultedCall call = CallUnderFault(module, target, [&](auto&& probe) {
      const Fault fault(failing, lasting);
      probe();
      struck = fault.Struck();
    });
    if (const std::optional<std::string> answer = compared(call, struck)) {
      EXPECT_EQ(*answer, inPlenty) << "at allocation " << failing;
    }
    ASSERT_EQ(FaultedCallFault(std::move(call)), "") << "at allocation " << failing;
  }
  testing::Test::RecordProperty("allocations", static_cast<int>(failing - 1));
}

class MemoryShortage : public ThroughModule<testing::TestWithParam<ShortageCase>> {};

TEST_P(MemoryShortage, EveryAllocationOfACallMayFail) {
  const korvid::ProbeTarget target = FixtureTarget(GetParam().fixture);
  const std::string inPlenty = AnswerInPlenty(Module(), target);
  ASSERT_EQ(LeftAlive(), "");
  SweepEveryAllocation<AllocationFault>(
      Module(), target, GetParam().lasting, inPlenty,
      [](const FaultedCall& call, bool struck) -> std::optional<std::string> {
        if (struck) return std::nullopt;
        return OutcomeLabel(call.outcome);
      });
}

// The platform's own allocations, through the faults that the test platform offers: its task
// memory running out after each number of blocks, and its automation strings.
class PlatformMemoryShortage : public ThroughModule<testing::TestWithParam<ShortageCase>> {};

// More task-memory blocks than any of the fixtures' calls takes.
constexpr long kTaskMemoryBlocksAtMost = 64;

TEST_P(PlatformMemoryShortage, EveryTaskMemoryBlockMayBeRefused) {
  const korvid::ProbeTarget target = FixtureTarget(GetParam().fixture);
  const std::string inPlenty = AnswerInPlenty(Module(), target);
  std::string answer;
  for (long allowed = 0; allowed <= kTaskMemoryBlocksAtMost; ++allowed) {
    FaultedCall call = CallUnderFault(Module(), target, [&](auto&& probe) {
      SetTaskMemoryFailureAfter(allowed);
      probe();
      SetTaskMemoryFailureAfter(std::nullopt);
    });
    answer = OutcomeLabel(call.outcome);
    ASSERT_EQ(FaultedCallFault(std::move(call)), "") << "after " << allowed << " blocks";
  }
  EXPECT_EQ(answer, inPlenty) << "the call takes more task-memory blocks than the sweep allows";
}

TEST_P(PlatformMemoryShortage, AnAutomationStringMayBeRefused) {
  const korvid::ProbeTarget target = FixtureTarget(GetParam().fixture);
  FaultedCall call = CallUnderFault(Module(), target, [&](auto&& probe) {
    SetSysAllocStringFailure(true);
    probe();
    SetSysAllocStringFailure(false);
  });
  ASSERT_TRUE(call.outcome.error);
  EXPECT_EQ(FaultedCallFault(std::move(call)), "");
}

#ifdef TARVELO_C_HEAP_FAULTS
// Returns the whole answer of a call: its struct as the command shows it, or its error's
// identifier, and the identifiers of its warnings.
std::string WholeAnswer(const korvid::CallOutcome& outcome) {
  std::string answer;
  if (outcome.result) {
    korvid::AppendReadableStruct(answer, outcome.result.get(), 0);
  } else {
    answer += OutcomeLabel(outcome) + "\n";
  }
  for (const korvid::Warning& warning : outcome.warnings) answer += warning.identifier + "\n";
  return answer;
}

// The C heap running short, for the files that libavformat reads: its parsers and decoders
// may swallow a failed allocation and answer from what they have.
class CHeapShortage : public ThroughModule<testing::TestWithParam<ShortageCase>> {};

TEST_P(CHeapShortage, EveryAllocationOfACallMayFailButNoneChangesTheAnswer) {
  const korvid::ProbeTarget target = FixtureTarget(GetParam().fixture);
  const std::string inPlenty = WholeAnswer(ProbeOnce(Module(), target));
  ASSERT_EQ(LeftAlive(), "");
  SweepEveryAllocation<CHeapFault>(
      Module(), target, GetParam().lasting, inPlenty,
      [](const FaultedCall& call, bool struck) -> std::optional<std::string> {
        if (struck && (call.escaped || !call.outcome.result)) return std::nullopt;
        return WholeAnswer(call.outcome);
      });
}

// Files that libavformat reads, its stream analysis included (MPEG audio in transport streams
// and on its own, H.264 in an HDMV transport stream, Matroska, AIFF).
std::vector<ShortageCase> LibavformatCases() {
  std::vector<ShortageCase> cases;
  for (const char* fixture :
       {"avformat/mpeg2_transport.ts", "avformat/h264_hdmv.ts", "avformat/tone.mp2",
        "avformat/h264_mp3.mkv", "avformat/pcm_s16be.aiff", "avformat/wmv2_wmav2.wmv"}) {
    cases.push_back({fixture, false});
    cases.push_back({fixture, true});
  }
  return cases;
}
#endif

// A few files of each reader: AVI and WAV through the RIFF reader, the others through
// libavformat, each ending in a struct or in an error.
std::vector<ShortageCase> Cases(bool lastingOnly = false) {
  std::vector<ShortageCase> cases;
  for (const char* fixture : {"mjpeg_pcm.avi", "two_video_two_audio.avi", "empty.avi",
                              "pcm_stereo.wav", "pcm_6ch_extensible.wav", "avformat/h264_aac.mp4",
                              "avformat/tone.mp3", "avformat/truncated_index.mp4"}) {
    if (!lastingOnly) cases.push_back({fixture, false});
    cases.push_back({fixture, true});
  }
  return cases;
}

// Names a case after its fixture and how long memory stays short.
std::string CaseName(const testing::TestParamInfo<ShortageCase>& info) {
  return CaseLabel(info.param.fixture) + (info.param.lasting ? "Lasting" : "Once");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MemoryShortage, testing::ValuesIn(Cases()), CaseName);
// The platform's faults last once they strike.
INSTANTIATE_TEST_SUITE_P(Fixtures, PlatformMemoryShortage, testing::ValuesIn(Cases(true)),
                         CaseName);
#ifdef TARVELO_C_HEAP_FAULTS
INSTANTIATE_TEST_SUITE_P(Fixtures, CHeapShortage, testing::ValuesIn(LibavformatCases()), CaseName);
#endif

}  // namespace
}  // namespace tarvelo::test
