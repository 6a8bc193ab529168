/*
 * Keeps an uncounted, unowned pointer to the installed faults object, atomic so threads can swap
 * and read it.
 */
#include "runtime/media/com/runtime_faults.h"

#include <atomic>

namespace mediaplatform {
namespace {

constinit std::atomic<RuntimeFaults*> installed{nullptr};

}  // namespace

void InstallRuntimeFaults(RuntimeFaults* faults) { installed = faults; }

RuntimeFaults* InstalledRuntimeFaults() { return installed; }

}  // namespace mediaplatform
