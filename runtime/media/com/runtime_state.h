// Process-wide counters and forced failures of the COM runtime, read and set by the testing API.
#ifndef TARVELO_RUNTIME_MEDIA_COM_RUNTIME_STATE_H_
#define TARVELO_RUNTIME_MEDIA_COM_RUNTIME_STATE_H_

#include <atomic>
#include <optional>

#include "platform/media_api.h"

namespace mediaplatform {

struct RuntimeState {
  std::atomic<long> objects{0};           // COM objects alive
  std::atomic<long> taskMemoryBlocks{0};  // task-memory blocks not yet freed
  std::atomic<long> bstrs{0};             // automation strings not yet freed
  std::atomic<int> coInitializeCalls{0};
  std::atomic<int> coUninitializeCalls{0};
  std::atomic<bool> coInitializeForced{false};
  std::atomic<HRESULT> coInitializeForcedStatus{S_OK};
  std::atomic<bool> sysAllocStringFails{false};
  std::atomic<long> taskMemoryAllocsLeft{-1};  // allocations that succeed; negative: no limit
};

// Returns the one state of this process.
RuntimeState& State();

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_COM_RUNTIME_STATE_H_
