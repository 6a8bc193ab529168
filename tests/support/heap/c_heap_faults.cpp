// A test program's way of arming the C heap's countdown.
#include "tests/support/heap/c_heap_faults.h"

#include "tests/support/heap/c_heap_faults_countdown.h"

namespace tarvelo::test {

// The test asks Struck() once its call is over; nothing else to tell at the strike.
void OnFirstStrike() noexcept {}

CHeapFault::CHeapFault(std::size_t failing, bool lasting) { cHeapCountdown.Arm(failing, lasting); }

CHeapFault::~CHeapFault() { cHeapCountdown.armed.store(false); }

bool CHeapFault::Struck() const noexcept { return cHeapCountdown.struck.load(); }

std::size_t CHeapFault::Counted() const noexcept { return cHeapCountdown.made.load(); }

}  // namespace tarvelo::test
