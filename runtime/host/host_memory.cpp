// Host memory: zyMalloc blocks, each one counted live until zyFree.
#include <memory>
#include <new>
#include <string>
#include <unordered_set>

#include "runtime/host/host_error.h"
#include "runtime/host/zy_access.h"

namespace {

// Returns the blocks handed out and not yet freed; the host calls modules from one thread.
std::unordered_set<const void*>& LiveBlocks() {
  static std::unordered_set<const void*> blocks;
  return blocks;
}

struct BlockFree {
  void operator()(void* block) const noexcept { ::operator delete(block); }
};

// Raises KORVID:outOfMemory for a block of the given size.
[[noreturn]] void RaiseOutOfMemory(size_t size) {
  throw korvid::ErrorOrOutOfMemory([size] {
    return korvid::HostError("KORVID:outOfMemory", "Out of memory: " + std::to_string(size) +
                                                       " bytes of host memory are not available.");
  });
}

}  // namespace

// Blocks come from the C++ heap, as the host's arrays do, so that one allocator serves both.
extern "C" void* zyMalloc(size_t size) {
  std::unique_ptr<void, BlockFree> block(::operator new(size == 0 ? 1 : size, std::nothrow));
  if (!block) RaiseOutOfMemory(size);
  try {
    LiveBlocks().insert(block.get());
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory(size);
  }
  return block.release();
}

extern "C" void zyFree(void* block) {
  if (!block) return;
  if (LiveBlocks().erase(block) == 0) {
    throw korvid::HostError("KORVID:invalidFree",
                            "zyFree was given a pointer that is not a live block of host memory.");
  }
  ::operator delete(block);
}

namespace korvid {

bool IsLiveHostBlock(const void* pointer) { return pointer && LiveBlocks().contains(pointer); }

std::size_t LiveHostBlocks() { return LiveBlocks().size(); }

}  // namespace korvid
