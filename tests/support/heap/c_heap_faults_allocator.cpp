// The C heap's allocation functions (c_heap_faults.h), forwarding to the C library's allocator,
// with a countdown that fails. The C library exports its allocator under __libc_* names, which
// stay reachable however malloc is replaced, and frees what they return with its own free.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "tests/support/heap/c_heap_faults_countdown.h"

extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;
}

namespace tarvelo::test {

CHeapCountdown cHeapCountdown;

void CHeapCountdown::Arm(std::size_t failingAt, bool lastingOn) noexcept {
  armed.store(false);
  made.store(0);
  failing.store(failingAt);
  lasting.store(lastingOn);
  struck.store(false);
  armed.store(true);
}

bool CHeapCountdown::NextFails() noexcept {
  if (!armed.load(std::memory_order_acquire)) return false;
  const std::size_t position = made.fetch_add(1);
  const std::size_t first = failing.load();
  const bool fails = position == first || (lasting.load() && position > first);
  if (fails && !struck.exchange(true)) OnFirstStrike();
  return fails;
}

}  // namespace tarvelo::test

namespace {

using tarvelo::test::cHeapCountdown;

// Returns null with errno set as the C library does when it runs out.
void* Refused() noexcept {
  errno = ENOMEM;
  return nullptr;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
  return cHeapCountdown.NextFails() ? Refused() : __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  return cHeapCountdown.NextFails() ? Refused() : __libc_calloc(count, size);
}

// Resizing to nothing frees the block and allocates nothing, so it is not counted.
void* realloc(void* block, std::size_t size) noexcept {
  if (block && size == 0) return __libc_realloc(block, size);
  return cHeapCountdown.NextFails() ? Refused() : __libc_realloc(block, size);
}

void* reallocarray(void* block, std::size_t count, std::size_t size) noexcept {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) return Refused();
  return realloc(block, bytes);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment % sizeof(void*) != 0) {
    return EINVAL;
  }
  if (cHeapCountdown.NextFails()) return ENOMEM;
  void* made = __libc_memalign(alignment, size);
  if (!made) return ENOMEM;
  *block = made;
  return 0;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  return cHeapCountdown.NextFails() ? Refused() : __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return cHeapCountdown.NextFails() ? Refused() : __libc_memalign(alignment, size);
}

void* valloc(std::size_t size) noexcept {
  return cHeapCountdown.NextFails() ? Refused() : __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
  return cHeapCountdown.NextFails() ? Refused() : __libc_pvalloc(size);
}

}  // extern "C"
