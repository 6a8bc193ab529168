// The preloaded library's way of arming the C heap's countdown: from the environment when the
// library is loaded, with a report of the run (c_heap_faults.h). The report is written with
// system calls alone, since it may be written from inside an allocation that fails.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "tests/support/heap/c_heap_faults_countdown.h"

namespace {

// The report file's name, kept from the environment at load.
const char* reportPath = nullptr;

// Reads a count written in decimal digits alone; false for anything else.
bool ReadCount(const char* text, std::size_t& count) {
  if (!text || !*text) return false;
  std::size_t value = 0;
  for (; *text; ++text) {
    if (*text < '0' || *text > '9') return false;
    if (__builtin_mul_overflow(value, 10, &value) ||
        __builtin_add_overflow(value, static_cast<std::size_t>(*text - '0'), &value)) {
      return false;
    }
  }
  count = value;
  return true;
}

// Appends the count's decimal digits at `end` and returns the new end.
char* AppendCount(char* end, std::size_t count) {
  std::array<char, 24> digits{};
  std::size_t length = 0;
  do {
    digits[length++] = static_cast<char>('0' + count % 10);
    count /= 10;
  } while (count != 0);
  while (length != 0) *end++ = digits[--length];
  return end;
}

char* AppendText(char* end, const char* text) {
  while (*text) *end++ = *text++;
  return end;
}

// Writes "struck=0|1" and "allocations=COUNT" over the report file, if one was asked for.
void WriteReport() noexcept {
  if (!reportPath) return;
  std::array<char, 64> report{};
  char* end = AppendText(report.data(),
                         tarvelo::test::cHeapCountdown.struck.load() ? "struck=1\n" : "struck=0\n");
  end = AppendText(end, "allocations=");
  end = AppendCount(end, tarvelo::test::cHeapCountdown.made.load());
  *end++ = '\n';
  const int file = open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return;
  const char* next = report.data();
  while (next != end) {
    const ssize_t written = write(file, next, static_cast<std::size_t>(end - next));
    if (written <= 0) break;
    next += written;
  }
  close(file);
}

__attribute__((constructor)) void ArmFromEnvironment() {
  reportPath = std::getenv("TARVELO_FAIL_ALLOCATION_REPORT");
  std::size_t failing = std::numeric_limits<std::size_t>::max();
  const bool failingGiven = ReadCount(std::getenv("TARVELO_FAIL_ALLOCATION"), failing);
  const char* lasting = std::getenv("TARVELO_FAIL_ALLOCATION_LASTING");
  tarvelo::test::cHeapCountdown.Arm(failing,
                                    failingGiven && lasting && lasting[0] == '1' && !lasting[1]);
}

__attribute__((destructor)) void ReportAtExit() { WriteReport(); }

}  // namespace

namespace tarvelo::test {

void OnFirstStrike() noexcept { WriteReport(); }

}  // namespace tarvelo::test
