// What of the platform and of the scripted graphs is alive, and the faults that the tests
// make the platform's COM runtime show. Used by tests only, never by the module.
#ifndef TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_LIVE_COUNTS_H_
#define TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_LIVE_COUNTS_H_

#include <iosfwd>
#include <optional>

#include "platform/media_api.h"

namespace tarvelo::test {

struct LiveCounts {
  long objects = 0;  // graphs, filters (their pins with them), enumerators, media types' pUnk
  long taskMemoryBlocks = 0;
  long bstrs = 0;
  bool operator==(const LiveCounts&) const = default;
};

// Returns every COM object, task-memory block and BSTR alive: the platform's and the
// scripted graphs'.
LiveCounts Live();

// Prints the counts for test failures: "{objects 1, task memory blocks 0, BSTRs 0}".
void PrintTo(const LiveCounts& counts, std::ostream* out);

// Makes CoInitialize return status: a failure leaves the thread uninitialised, another
// success initialises it and is returned. nullopt restores the normal result.
void SetCoInitializeFailure(std::optional<HRESULT> status);

struct ComCallCounts {
  int coInitialize = 0;
  int coUninitialize = 0;
};

// Returns how often CoInitialize and CoUninitialize were called since the last reset.
ComCallCounts ComCalls();
void ResetComCalls();

// Makes SysAllocString return null, as when memory runs out.
void SetSysAllocStringFailure(bool fail);

// Lets the next `blocks` task-memory allocations succeed and makes every later one return
// null, as when memory runs out. nullopt lifts the limit.
void SetTaskMemoryFailureAfter(std::optional<long> blocks);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_LIVE_COUNTS_H_
