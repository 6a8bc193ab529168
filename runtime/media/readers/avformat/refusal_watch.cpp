// Counts the refusals of the allocations and streams that the linker routes here.
#include "runtime/media/readers/avformat/refusal_watch.h"

#include <malloc.h>

#include <cerrno>
#include <cstddef>
#include <limits>
#include <optional>

#include "runtime/media/readers/common/checked_arithmetic.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {
namespace {

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

// The counts live in the static TLS that the system keeps spare for libraries loaded later
// (initial-exec): every allocation and free reaches them, and the dynamic TLS of a library
// loaded with dlopen would be looked up through __tls_get_addr on each, where the leak
// checker of a sanitizer build cannot follow it.
[[gnu::tls_model("initial-exec")]] thread_local std::uint64_t refusedAllocations = 0;
[[gnu::tls_model("initial-exec")]] thread_local std::uint64_t budgetRefusals = 0;
[[gnu::tls_model("initial-exec")]] thread_local std::uint64_t refusedStreams = 0;
// The bytes of the blocks that this thread's allocations and frees account for (negative when
// it frees blocks allocated elsewhere), and the most that they may reach while a watch runs.
[[gnu::tls_model("initial-exec")]] thread_local std::int64_t heldBytes = 0;
[[gnu::tls_model("initial-exec")]] thread_local std::int64_t heldLimit = kNoLimit;

// Returns whether `more` bytes fit the running watch's budget; counts a refusal when not.
bool FitsBudget(std::size_t more) {
  if (heldLimit == kNoLimit) return true;
  if (heldBytes <= heldLimit && more <= static_cast<std::size_t>(heldLimit - heldBytes))
    return true;
  ++budgetRefusals;
  return false;
}

std::int64_t BlockBytes(void* block) {
  return block ? static_cast<std::int64_t>(malloc_usable_size(block)) : 0;
}

}  // namespace

RefusalWatch::RefusalWatch() noexcept
    : allocationsBefore_(refusedAllocations),
      budgetRefusalsBefore_(budgetRefusals),
      streamsBefore_(refusedStreams) {
  heldLimit = CheckedAdd(heldBytes, kReadHeapBase).value_or(kNoLimit);
}

void RefusalWatch::AllowForFile(std::int64_t fileBytes) noexcept {
  if (fileBytes <= 0 || heldLimit == kNoLimit) return;
  const std::optional<std::int64_t> more = CheckedMultiply(fileBytes, kReadHeapPerFileByte);
  heldLimit = more ? CheckedAdd(heldLimit, *more).value_or(kNoLimit) : kNoLimit;
}

RefusalWatch::~RefusalWatch() { heldLimit = kNoLimit; }

bool RefusalWatch::AllocationRefused() const noexcept {
  return refusedAllocations != allocationsBefore_;
}

bool RefusalWatch::HeapBudgetSpent() const noexcept {
  return budgetRefusals != budgetRefusalsBefore_;
}

bool RefusalWatch::StreamRefused() const noexcept { return refusedStreams != streamsBefore_; }

// The functions that the libraries' calls reach (__wrap_) and the ones they were meant for
// (__real_), as the linker names them. The wrappers are visible to the link of a program that
// takes these objects, whose shared libraries may reach them too (a sanitizer's runtime); the
// reader's library keeps them inside with everything else (exports.map).
extern "C" {
int __real_posix_memalign(void** block, std::size_t alignment, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
void __real_free(void* block);
AVStream* __real_avformat_new_stream(AVFormatContext* format, const AVCodec* codec);

[[gnu::visibility("default")]] int __wrap_posix_memalign(void** block, std::size_t alignment,
                                                         std::size_t size) {
  if (!FitsBudget(size)) return ENOMEM;
  const int error = __real_posix_memalign(block, alignment, size);
  if (error == ENOMEM) ++refusedAllocations;
  if (error == 0) heldBytes += BlockBytes(*block);
  return error;
}

// Resizing to nothing frees the block: its null is no refusal.
[[gnu::visibility("default")]] void* __wrap_realloc(void* block, std::size_t size) {
  const std::int64_t before = BlockBytes(block);
  if (size > static_cast<std::size_t>(before) &&
      !FitsBudget(size - static_cast<std::size_t>(before)))
    return nullptr;
  void* resized = __real_realloc(block, size);
  if (resized) {
    heldBytes += BlockBytes(resized) - before;
  } else if (size == 0) {
    heldBytes -= before;
  } else {
    ++refusedAllocations;
  }
  return resized;
}

[[gnu::visibility("default")]] void __wrap_free(void* block) {
  heldBytes -= BlockBytes(block);
  __real_free(block);
}

// libavformat refuses a stream beyond max_streams without a word to its caller.
[[gnu::visibility("default")]] AVStream* __wrap_avformat_new_stream(AVFormatContext* format,
                                                                    const AVCodec* codec) {
  if (format->nb_streams >= static_cast<unsigned>(format->max_streams)) ++refusedStreams;
  return __real_avformat_new_stream(format, codec);
}
}

}  // namespace mediaplatform::avformat
