// Tells what the static libraries inside the reader's library were refused while a read ran:
// a C-heap allocation that failed, an allocation beyond the read's heap budget, or a stream
// that a demuxer could not add beyond the cap on streams. libavformat swallows some of these
// refusals (a parser or decoder that fails during the stream analysis, a demuxer that stops adding
// streams) and answers from what it has, and reports others as ENOMEM, which it also gives for
// numbers that a file holds where an error is expected. The reader's library is linked so that the
// calls of posix_memalign, realloc and free (all that libavutil's allocator uses) and of
// avformat_new_stream made inside it come through here first (-Wl,--wrap); linked with Debian's
// shared libavformat, it sees nothing.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFUSAL_WATCH_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFUSAL_WATCH_H_

#include <cstdint>

namespace mediaplatform::avformat {

// The most that the static libraries' blocks may hold at once during one read, beyond what they
// held before it: a base that a file of any size may use, and as much again as twice the
// file's bytes, so that the cost of a small file is bounded whatever it declares and a large
// one may have the pictures it holds analysed. Real files need far less than their bound (a
// two-hour film's index a few MiB, the analysis of a 2160p picture about 25 MiB); a small file
// that declares dozens of streams for decoders to analyse, or tables of millions of entries,
// would take hundreds of MiB.
inline constexpr std::int64_t kReadHeapBase = std::int64_t{40} << 20;
inline constexpr std::int64_t kReadHeapPerFileByte = 2;

// Watches the refusals made on this thread from its construction to its destruction, and holds
// the blocks allocated on this thread in that time to the read's heap budget, kReadHeapBase
// until AllowForFile widens it: a read runs on one thread. One watch at a time on a thread.
class RefusalWatch {
 public:
  RefusalWatch() noexcept;
  ~RefusalWatch();
  RefusalWatch(const RefusalWatch&) = delete;
  RefusalWatch& operator=(const RefusalWatch&) = delete;

  // Widens the heap budget by kReadHeapPerFileByte for each of the file's bytes.
  void AllowForFile(std::int64_t fileBytes) noexcept;

  // Returns whether an allocation has failed since the construction for want of memory.
  bool AllocationRefused() const noexcept;

  // Returns whether an allocation was refused since the construction because the read's blocks
  // would have held more than its heap budget.
  bool HeapBudgetSpent() const noexcept;

  // Returns whether a demuxer has asked for a stream beyond its cap since the construction.
  bool StreamRefused() const noexcept;

 private:
  std::uint64_t allocationsBefore_;
  std::uint64_t budgetRefusalsBefore_;
  std::uint64_t streamsBefore_;
};

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFUSAL_WATCH_H_
