#include "runtime/media/com/com_init.h"

#include "platform/media_api.h"
#include "runtime/media/com/runtime_state.h"

namespace {

// Counts this thread's successful CoInitialize calls not yet balanced by CoUninitialize.
thread_local int initializations = 0;

}  // namespace

bool mediaplatform::IsComInitialized() { return initializations > 0; }

extern "C" HRESULT WINAPI CoInitialize(LPVOID /*reserved*/) {
  mediaplatform::RuntimeState& state = mediaplatform::State();
  ++state.coInitializeCalls;
  HRESULT status = initializations == 0 ? S_OK : S_FALSE;
  if (state.coInitializeForced) status = state.coInitializeForcedStatus;
  if (SUCCEEDED(status)) ++initializations;
  return status;
}

extern "C" void WINAPI CoUninitialize() {
  ++mediaplatform::State().coUninitializeCalls;
  if (initializations > 0) --initializations;
}
