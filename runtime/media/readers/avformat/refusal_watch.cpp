// Counts the refusals of the allocations and streams that the linker routes here.
#include "runtime/media/readers/avformat/refusal_watch.h"

#include <cerrno>
#include <cstddef>

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {
namespace {

thread_local std::uint64_t refusedAllocations = 0;
thread_local std::uint64_t refusedStreams = 0;

}  // namespace

RefusalWatch::RefusalWatch() noexcept
    : allocationsBefore_(refusedAllocations), streamsBefore_(refusedStreams) {}

bool RefusalWatch::AllocationRefused() const noexcept {
  return refusedAllocations != allocationsBefore_;
}

bool RefusalWatch::StreamRefused() const noexcept { return refusedStreams != streamsBefore_; }

// The functions that the libraries' calls reach (__wrap_) and the ones they were meant for
// (__real_), as the linker names them. The wrappers are visible to the link of a program that
// takes these objects, whose shared libraries may reach them too (a sanitizer's runtime); the
// reader's library keeps them inside with everything else (exports.map).
extern "C" {
int __real_posix_memalign(void** block, std::size_t alignment, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
AVStream* __real_avformat_new_stream(AVFormatContext* format, const AVCodec* codec);

[[gnu::visibility("default")]] int __wrap_posix_memalign(void** block, std::size_t alignment,
                                                         std::size_t size) {
  const int error = __real_posix_memalign(block, alignment, size);
  if (error == ENOMEM) ++refusedAllocations;
  return error;
}

// Resizing to nothing frees the block: its null is no refusal.
[[gnu::visibility("default")]] void* __wrap_realloc(void* block, std::size_t size) {
  void* resized = __real_realloc(block, size);
  if (!resized && size != 0) ++refusedAllocations;
  return resized;
}

// libavformat refuses a stream beyond max_streams without a word to its caller.
[[gnu::visibility("default")]] AVStream* __wrap_avformat_new_stream(AVFormatContext* format,
                                                                    const AVCodec* codec) {
  if (format->nb_streams >= static_cast<unsigned>(format->max_streams)) ++refusedStreams;
  return __real_avformat_new_stream(format, codec);
}
}

}  // namespace mediaplatform::avformat
