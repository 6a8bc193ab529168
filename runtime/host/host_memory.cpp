// Host memory: zyMalloc blocks, each one counted live until zyFree.
#include <cstdlib>
#include <memory>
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

}  // namespace

extern "C" void* zyMalloc(size_t size) {
  std::unique_ptr<void, decltype(&std::free)> block(std::malloc(size == 0 ? 1 : size), &std::free);
  if (!block) {
    throw korvid::HostError("KORVID:outOfMemory", "Out of memory: " + std::to_string(size) +
                                                      " bytes of host memory are not available.");
  }
  LiveBlocks().insert(block.get());
  return block.release();
}

extern "C" void zyFree(void* block) {
  if (!block) return;
  if (LiveBlocks().erase(block) == 0) {
    throw korvid::HostError("KORVID:invalidFree",
                            "zyFree was given a pointer that is not a live block of host memory.");
  }
  std::free(block);
}

namespace korvid {

bool IsLiveHostBlock(const void* pointer) { return pointer && LiveBlocks().contains(pointer); }

std::size_t LiveHostBlocks() { return LiveBlocks().size(); }

}  // namespace korvid
