#include <cstdlib>

#include "platform/media_api.h"
#include "runtime/media/com/runtime_faults.h"
#include "runtime/media/com/runtime_state.h"

extern "C" LPVOID WINAPI CoTaskMemAlloc(SIZE_T size) {
  if (mediaplatform::RuntimeFaults* faults = mediaplatform::InstalledRuntimeFaults();
      faults && FAILED(faults->TaskMemoryFault()))
    return nullptr;
  // A request for no bytes still gets a block of its own, as on the platform.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block) ++mediaplatform::State().taskMemoryBlocks;
  return block;
}

extern "C" void WINAPI CoTaskMemFree(LPVOID block) {
  if (!block) return;
  std::free(block);
  --mediaplatform::State().taskMemoryBlocks;
}
