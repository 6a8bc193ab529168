// Fuzz target: arbitrary bytes written as a media file and probed through the loader and the
// module, as the host probes a damaged file. Every call must give a struct or one of the
// module's errors and leave no platform object, task-memory block, BSTR, host block or array.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "runtime/host/module_loader.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/probe/outcome_fault.h"
#include "tests/support/probe/probe_call.h"

namespace {

constexpr char kFileName[] = "input";

// The scratch folder for the input file and the module, loaded once for every input.
struct ProbeState {
  tarvelo::test::ScratchFolder folder;
  korvid::LoadedModule module{TARVELO_MODULE_PATH};
};

// Returns the process's state, made on first use and released at exit.
ProbeState& State() {
  static ProbeState state;
  return state;
}

// Reports what the input broke and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "probe fuzzer: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  State();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ProbeState& state = State();
  state.folder.Write(kFileName, std::span(data, size));
  {
    const korvid::CallOutcome outcome =
        tarvelo::test::ProbeOnce(state.module, {state.folder.path().string(), kFileName});
    if (const std::string fault = tarvelo::test::OutcomeFault(outcome); !fault.empty()) Fail(fault);
  }
  if (const std::string alive = tarvelo::test::LeftAlive(); !alive.empty()) Fail(alive);
  return 0;
}
