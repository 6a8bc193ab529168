// The bounds of one probe of an MPEG audio file, in one place.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MPA_MPA_LIMITS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MPA_MPA_LIMITS_H_

#include <cstddef>
#include <cstdint>

#include "runtime/media/readers/common/read_budget.h"

namespace mediaplatform::mpa {

// The ID3v2 tags one after another that the reader passes over; a file of more is not taken.
inline constexpr int kMaxTags = 16;
// The bytes after the ID3v2 tag that the probe's look at the first frames reads before it
// reads the whole run that libavformat's probe holds.
inline constexpr std::size_t kChainPrefixBytes = 32 << 10;
// The bytes that a walk over the frames reads at once, and at first.
inline constexpr std::size_t kWalkBlockBytes = 64 << 10;
inline constexpr std::size_t kFirstWalkBlockBytes = 16 << 10;
// The bytes after the last frame that are read to tell an ID3v1 or APE tag there; a longer
// tail is not taken.
inline constexpr std::size_t kMaxTailBytes = kMaxBodySize;

// libavformat counts the frames of a stream without a frame count (to check the duration that
// it estimates from the bit rate, and taking the mean of their bit rates) only while its reads
// stay within its budget of 32 MiB: the reader counts them in files of at most
// kCountedFileBytes, which libavformat reads whole with room to spare, and leaves a larger one
// to libavformat, whose answer hangs on where its reads stop.
inline constexpr std::uint64_t kCountedFileBytes = std::uint64_t{30} << 20;

// Enough for the probe's run, the frames of a counted file and its tail.
inline constexpr ReadBudget kProbeBudget{.headers = kMaxTags,
                                         .bytes = kCountedFileBytes + (std::uint64_t{2} << 20)};

}  // namespace mediaplatform::mpa

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MPA_MPA_LIMITS_H_
