// Bounds every single allocation that libavformat, its codecs and libavutil make, so that a
// file whose tables claim millions of entries fails to be read instead of taking the memory.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_ALLOCATION_CAP_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_ALLOCATION_CAP_H_

#include <cstddef>

namespace mediaplatform::avformat {

// The largest block that libavutil may allocate in one piece. A probe's largest blocks hold the
// sample index of a long film: 14.1 MiB for a two-hour MP4 of 25 fps video and 48 kHz AAC
// (517,500 samples) read through libavformat; every other file asks for at most 2 MiB.
inline constexpr std::size_t kLargestLibraryAllocation = std::size_t{16} << 20;

// Sets libavutil's single-allocation cap (av_max_alloc) to kLargestLibraryAllocation, once.
// The static libavutil lives inside this reader's library alone, so the cap touches nothing
// else in the process. An allocation above it fails, as memory running short would.
void CapLibraryAllocations();

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_ALLOCATION_CAP_H_
