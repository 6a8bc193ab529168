// Making the C heap run short on purpose: malloc, calloc, realloc, reallocarray,
// posix_memalign, aligned_alloc, memalign, valloc and pvalloc are replaced by ones that count
// and fail on request, forwarding to the C library's own allocator. Whatever allocates through
// them is counted: the program, the loaded libraries (libavformat's libavutil among them) and
// the C++ runtime's operator new. Never in a sanitizer build, where the sanitizer owns malloc.
//
// Two ways in:
// - tarvelo_c_heap_faults, a static library linked into a test program, armed by CHeapFault;
// - tarvelo_c_heap_faults_preload, a shared library for LD_PRELOAD that arms itself when it is
//   loaded, from the environment:
//     TARVELO_FAIL_ALLOCATION=N           the allocation to fail, 0 being the first one counted
//                                         after the library is loaded; unset or not a number:
//                                         nothing fails, allocations are counted only
//     TARVELO_FAIL_ALLOCATION_LASTING=1   every allocation from the Nth on fails as well
//     TARVELO_FAIL_ALLOCATION_REPORT=FILE the file to write a report to, two lines:
//                                           struck=0|1
//                                           allocations=COUNT
//                                         written when the fault strikes (COUNT so far, so that
//                                         a process that dies still tells that it struck) and
//                                         again at exit (COUNT of the whole run)
//   Run once without TARVELO_FAIL_ALLOCATION to learn the count, then for every N below it.
#ifndef TARVELO_TESTS_SUPPORT_HEAP_C_HEAP_FAULTS_H_
#define TARVELO_TESTS_SUPPORT_HEAP_C_HEAP_FAULTS_H_

#include <cstddef>

namespace tarvelo::test {

// Counts C-heap allocations from its construction and makes the one at a given position fail
// (0 is the first), and, when lasting, every one after it as well. One armed at a time.
class CHeapFault {
 public:
  CHeapFault(std::size_t failing, bool lasting);
  ~CHeapFault();
  CHeapFault(const CHeapFault&) = delete;
  CHeapFault& operator=(const CHeapFault&) = delete;

  // Returns true once an allocation has been made to fail.
  bool Struck() const noexcept;

  // Returns how many allocations have been counted since the construction.
  std::size_t Counted() const noexcept;
};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_HEAP_C_HEAP_FAULTS_H_
