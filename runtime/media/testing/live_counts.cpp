/*
 * Gives tests copies of the counters in the shared runtime state and sets the fields that force
 * failures; settings are independent, so a test lifts each one it made.
 */
#include "runtime/media/testing/live_counts.h"

#include <ostream>

#include "runtime/media/com/runtime_state.h"

namespace mediaplatform::testing {

LiveCounts Live() {
  const RuntimeState& state = State();
  return {.objects = state.objects, .taskMemoryBlocks = state.taskMemoryBlocks, .bstrs = state.bstrs};
}

void PrintTo(const LiveCounts& counts, std::ostream* out) {
  *out << "{objects " << counts.objects << ", task memory blocks " << counts.taskMemoryBlocks
       << ", BSTRs " << counts.bstrs << "}";
}

void SetCoInitializeFailure(std::optional<HRESULT> status) {
  RuntimeState& state = State();
  // S_OK is only a filler for nullopt here; the flag set next tells it from a forced S_OK.
  state.coInitializeForcedStatus = status.value_or(S_OK);
  state.coInitializeForced = status.has_value();
}

ComCallCounts ComCalls() {
  const RuntimeState& state = State();
  return {.coInitialize = state.coInitializeCalls, .coUninitialize = state.coUninitializeCalls};
}

void ResetComCalls() {
  State().coInitializeCalls = 0;
  State().coUninitializeCalls = 0;
}

void SetSysAllocStringFailure(bool fail) { State().sysAllocStringFails = fail; }

void SetTaskMemoryFailureAfter(std::optional<long> blocks) {
  // No limit is stored as -1, since 0 already means that no further allocation succeeds.
  State().taskMemoryAllocsLeft = blocks.value_or(-1);
}

}  // namespace mediaplatform::testing
