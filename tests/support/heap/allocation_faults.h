// Making the process's C++ heap run short on purpose: every operator new of the program, the
// host runtime, the module and the platform is counted while a fault is armed. Linking this
// library replaces the program's global operator new and delete.
#ifndef TARVELO_TESTS_SUPPORT_HEAP_ALLOCATION_FAULTS_H_
#define TARVELO_TESTS_SUPPORT_HEAP_ALLOCATION_FAULTS_H_

#include <cstddef>

namespace tarvelo::test {

// Counts allocations from its construction and makes the one at a given position fail (0 is
// the first), and, when lasting, every one after it as well. One armed at a time, one thread.
class AllocationFault {
 public:
  AllocationFault(std::size_t failing, bool lasting);
  ~AllocationFault();
  AllocationFault(const AllocationFault&) = delete;
  AllocationFault& operator=(const AllocationFault&) = delete;

  // Returns true once an allocation has been made to fail.
  bool Struck() const noexcept;
};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_HEAP_ALLOCATION_FAULTS_H_
