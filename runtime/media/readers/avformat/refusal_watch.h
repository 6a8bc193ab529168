// Tells what the static libraries inside the reader's library were refused while a read ran:
// a C-heap allocation that failed, or a stream that a demuxer could not add beyond the cap on
// streams. libavformat swallows some of these refusals (a parser or decoder that fails during
// the stream analysis, a demuxer that stops adding streams) and answers from what it has, and
// reports others as ENOMEM, which it also gives for numbers that a file holds where an error
// is expected. The reader's library is linked so that the calls of posix_memalign and realloc
// (all that libavutil's allocator uses) and of avformat_new_stream made inside it come through
// here first (-Wl,--wrap); linked with Debian's shared libavformat, it sees nothing.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFUSAL_WATCH_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFUSAL_WATCH_H_

#include <cstdint>

namespace mediaplatform::avformat {

// Watches the refusals made on this thread from its construction: a read runs on one thread.
class RefusalWatch {
 public:
  RefusalWatch() noexcept;

  // Returns whether an allocation has failed since the construction.
  bool AllocationRefused() const noexcept;

  // Returns whether a demuxer has asked for a stream beyond its cap since the construction.
  bool StreamRefused() const noexcept;

 private:
  std::uint64_t allocationsBefore_;
  std::uint64_t streamsBefore_;
};

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFUSAL_WATCH_H_
