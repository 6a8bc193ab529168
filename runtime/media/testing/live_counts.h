// Testing API: what of the platform is alive, and forced results of its COM runtime.
// Used by tests only, never by the module.
#ifndef TARVELO_RUNTIME_MEDIA_TESTING_LIVE_COUNTS_H_
#define TARVELO_RUNTIME_MEDIA_TESTING_LIVE_COUNTS_H_

#include <iosfwd>
#include <optional>

#include "platform/media_api.h"

namespace mediaplatform::testing {

struct LiveCounts {
  long objects = 0;  // graphs, filters (their pins with them), enumerators, media types' pUnk
  long taskMemoryBlocks = 0;
  long bstrs = 0;
  bool operator==(const LiveCounts&) const = default;
};

// Returns every COM object, task-memory block and BSTR alive.
MEDIAPLATFORM_API LiveCounts Live();

// Prints the counts for test failures: "{objects 1, task memory blocks 0, BSTRs 0}".
MEDIAPLATFORM_API void PrintTo(const LiveCounts& counts, std::ostream* out);

// Makes CoInitialize return status; a success still initialises the thread, a failure does
// not. nullopt restores the normal result.
MEDIAPLATFORM_API void SetCoInitializeFailure(std::optional<HRESULT> status);

struct ComCallCounts {
  int coInitialize = 0;
  int coUninitialize = 0;
};

// Returns how often CoInitialize and CoUninitialize were called since the last reset.
MEDIAPLATFORM_API ComCallCounts ComCalls();
MEDIAPLATFORM_API void ResetComCalls();

// Makes SysAllocString return null, as when memory runs out.
MEDIAPLATFORM_API void SetSysAllocStringFailure(bool fail);

// Lets the next `blocks` task-memory allocations succeed and makes every later one return
// null, as when memory runs out. nullopt lifts the limit.
MEDIAPLATFORM_API void SetTaskMemoryFailureAfter(std::optional<long> blocks);

}  // namespace mediaplatform::testing

#endif  // TARVELO_RUNTIME_MEDIA_TESTING_LIVE_COUNTS_H_
