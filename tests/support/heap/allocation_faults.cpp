// The program's operator new and delete, on malloc and free, with a countdown that fails.
#include "tests/support/heap/allocation_faults.h"

#include <cstdlib>
#include <new>

namespace {

// The fault armed, if any; the tests that use it run on one thread.
struct Countdown {
  bool armed = false;
  std::size_t made = 0;     // allocations counted since the fault was armed
  std::size_t failing = 0;  // the position of the first one to fail
  bool lasting = false;
  bool struck = false;
};

Countdown countdown;

// Returns whether the allocation about to be made is one that fails.
bool NextFails() noexcept {
  if (!countdown.armed) return false;
  const std::size_t position = countdown.made++;
  const bool fails =
      position == countdown.failing || (countdown.lasting && position > countdown.failing);
  if (fails) countdown.struck = true;
  return fails;
}

void* Allocate(std::size_t size) noexcept {
  if (NextFails()) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  void* block = Allocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace tarvelo::test {

AllocationFault::AllocationFault(std::size_t failing, bool lasting) {
  countdown = Countdown{true, 0, failing, lasting, false};
}

AllocationFault::~AllocationFault() { countdown.armed = false; }

bool AllocationFault::Struck() const noexcept { return countdown.struck; }

}  // namespace tarvelo::test
