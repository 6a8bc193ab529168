#include <cstdlib>

#include "platform/media_api.h"
#include "runtime/media/com/runtime_state.h"

namespace {

// Returns whether a forced failure refuses the next allocation, and uses up one allowed one.
bool AllocationRefused(mediaplatform::RuntimeState& state) {
  long left = state.taskMemoryAllocsLeft.load();
  while (left >= 0) {
    if (left == 0) return true;
    if (state.taskMemoryAllocsLeft.compare_exchange_weak(left, left - 1)) return false;
  }
  return false;
}

}  // namespace

extern "C" LPVOID WINAPI CoTaskMemAlloc(SIZE_T size) {
  mediaplatform::RuntimeState& state = mediaplatform::State();
  if (AllocationRefused(state)) return nullptr;
  // A request for no bytes still gets a block of its own, as on the platform.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block) ++state.taskMemoryBlocks;
  return block;
}

extern "C" void WINAPI CoTaskMemFree(LPVOID block) {
  if (!block) return;
  std::free(block);
  --mediaplatform::State().taskMemoryBlocks;
}
