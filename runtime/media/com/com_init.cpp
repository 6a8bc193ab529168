/*
 * Tracks COM initialisation separately for each thread, while an installed RuntimeFaults can
 * replace the status of CoInitialize and hears of each CoUninitialize.
 */
#include "runtime/media/com/com_init.h"

#include "platform/media_api.h"
#include "runtime/media/com/runtime_faults.h"

namespace {

// Counts this thread's successful CoInitialize calls not yet balanced by CoUninitialize.
thread_local int initializations = 0;

}  // namespace

bool mediaplatform::IsComInitialized() { return initializations > 0; }

extern "C" HRESULT WINAPI CoInitialize(LPVOID /*reserved*/) {
  HRESULT status = initializations == 0 ? S_OK : S_FALSE;
  if (mediaplatform::RuntimeFaults* faults = mediaplatform::InstalledRuntimeFaults()) {
    if (const HRESULT fault = faults->CoInitializeFault(); fault != S_OK) status = fault;
  }
  // S_FALSE counts too, so it needs its own CoUninitialize; a failing status leaves the count
  // alone.
  if (SUCCEEDED(status)) ++initializations;
  return status;
}

extern "C" void WINAPI CoUninitialize() {
  if (mediaplatform::RuntimeFaults* faults = mediaplatform::InstalledRuntimeFaults())
    faults->CoUninitializeCalled();
  // A surplus call leaves the count at 0.
  if (initializations > 0) --initializations;
}
