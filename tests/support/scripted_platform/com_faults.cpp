// The tests' faults of the COM runtime, installed in the platform the first time a test sets
// or reads one.
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "runtime/media/com/runtime_faults.h"
#include "tests/support/scripted_platform/error_text.h"
#include "tests/support/scripted_platform/live_counts.h"

namespace tarvelo::test {
namespace {

class ComFaults final : public mediaplatform::RuntimeFaults {
 public:
  HRESULT CoInitializeFault() override {
    ++coInitializeCalls;
    return coInitializeStatus;
  }
  void CoUninitializeCalled() override { ++coUninitializeCalls; }
  HRESULT SysAllocStringFault() override { return sysAllocStringFails ? E_OUTOFMEMORY : S_OK; }
  // Uses up one of the allocations that may still succeed.
  HRESULT TaskMemoryFault() override {
    long left = taskMemoryAllocsLeft.load();
    while (left >= 0) {
      if (left == 0) return E_OUTOFMEMORY;
      if (taskMemoryAllocsLeft.compare_exchange_weak(left, left - 1)) return S_OK;
    }
    return S_OK;
  }
  const char* ReplacedErrorText(HRESULT status) override {
    std::scoped_lock lock(textsMutex);
    const auto found = texts.find(status);
    return found == texts.end() ? nullptr : found->second.c_str();
  }

  std::atomic<int> coInitializeCalls{0};
  std::atomic<int> coUninitializeCalls{0};
  std::atomic<HRESULT> coInitializeStatus{S_OK};
  std::atomic<bool> sysAllocStringFails{false};
  std::atomic<long> taskMemoryAllocsLeft{-1};  // allocations that succeed; negative: no limit
  std::mutex textsMutex;
  std::map<HRESULT, std::string> texts;  // a replaced text stays put until it is replaced
};

ComFaults& Faults() {
  // Never destroyed: the platform may ask it until the process ends.
  static ComFaults& faults = *new ComFaults;
  [[maybe_unused]] static const bool installed =
      (mediaplatform::InstallRuntimeFaults(&faults), true);
  return faults;
}

}  // namespace

void SetCoInitializeFailure(std::optional<HRESULT> status) {
  Faults().coInitializeStatus = status.value_or(S_OK);
}

ComCallCounts ComCalls() {
  return {.coInitialize = Faults().coInitializeCalls,
          .coUninitialize = Faults().coUninitializeCalls};
}

void ResetComCalls() {
  Faults().coInitializeCalls = 0;
  Faults().coUninitializeCalls = 0;
}

void SetSysAllocStringFailure(bool fail) { Faults().sysAllocStringFails = fail; }

void SetTaskMemoryFailureAfter(std::optional<long> blocks) {
  Faults().taskMemoryAllocsLeft = blocks.value_or(-1);
}

void SetErrorText(HRESULT status, std::optional<std::string> text) {
  ComFaults& faults = Faults();
  std::scoped_lock lock(faults.textsMutex);
  if (text)
    faults.texts.insert_or_assign(status, std::move(*text));
  else
    faults.texts.erase(status);
}

}  // namespace tarvelo::test
