// Process-wide counters of what the COM runtime has handed out and not yet had back.
#ifndef TARVELO_RUNTIME_MEDIA_COM_RUNTIME_STATE_H_
#define TARVELO_RUNTIME_MEDIA_COM_RUNTIME_STATE_H_

#include <atomic>

namespace mediaplatform {

struct RuntimeState {
  std::atomic<long> objects{0};           // COM objects alive
  std::atomic<long> taskMemoryBlocks{0};  // task-memory blocks not yet freed
  std::atomic<long> bstrs{0};             // automation strings not yet freed
};

// Returns the one state of this process.
RuntimeState& State();

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_COM_RUNTIME_STATE_H_
