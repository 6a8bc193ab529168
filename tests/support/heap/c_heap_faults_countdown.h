// The countdown that the replaced C allocation functions share with the two ways of arming
// them (c_heap_faults.h): the test program's CHeapFault and the preloaded library's
// environment.
#ifndef TARVELO_TESTS_SUPPORT_HEAP_C_HEAP_FAULTS_COUNTDOWN_H_
#define TARVELO_TESTS_SUPPORT_HEAP_C_HEAP_FAULTS_COUNTDOWN_H_

#include <atomic>
#include <cstddef>

namespace tarvelo::test {

struct CHeapCountdown {
  std::atomic<bool> armed{false};
  std::atomic<std::size_t> made{0};     // allocations counted since the fault was armed
  std::atomic<std::size_t> failing{0};  // the position of the first one to fail
  std::atomic<bool> lasting{false};
  std::atomic<bool> struck{false};

  // Starts counting from zero, failing at the position given (and after it when lasting).
  void Arm(std::size_t failingAt, bool lastingOn) noexcept;

  // Counts the allocation about to be made and returns whether it is one that fails.
  bool NextFails() noexcept;
};

extern CHeapCountdown cHeapCountdown;

// Called, without allocating, when the first allocation is made to fail; each way of arming
// defines it.
void OnFirstStrike() noexcept;

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_HEAP_C_HEAP_FAULTS_COUNTDOWN_H_
