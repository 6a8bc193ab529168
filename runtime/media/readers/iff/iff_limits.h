// The bounds of one probe of an AIFF, AIFF-C or CAF file, in one place for both readers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_IFF_IFF_LIMITS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_IFF_IFF_LIMITS_H_

#include <cstdint>

#include "runtime/media/readers/common/read_budget.h"

namespace mediaplatform::iff {

// Chunk headers one probe may read: real files hold a handful before their sound data, and a
// file of nothing but tiny chunks costs no more than this many reads. Bodies are read whole up
// to the toolkit's kMaxBodySize; a larger one that matters is not taken.
inline constexpr int kMaxChunkHeaders = 256;
// The bytes of the file's chunk bodies one probe may read beyond their headers.
inline constexpr std::uint64_t kMaxBytesRead = 4 * kMaxBodySize;

inline constexpr ReadBudget kProbeBudget{.headers = kMaxChunkHeaders, .bytes = kMaxBytesRead};

}  // namespace mediaplatform::iff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_IFF_IFF_LIMITS_H_
