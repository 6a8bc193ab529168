// The bounds of one probe of a TTA file, in one place for the reader.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_TTA_TTA_LIMITS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_TTA_TTA_LIMITS_H_

#include <cstddef>
#include <cstdint>

#include "runtime/media/readers/common/read_budget.h"

namespace mediaplatform::tta {

// The seek table's bytes (four a frame of about a second) that the reader checks, a block at a
// time, as libavformat does before it takes the file: 64 Ki frames, some 19 hours at any rate.
// A file of more frames is left to libavformat.
inline constexpr std::uint64_t kMaxSeekTableBytes = 256 * 1024;
inline constexpr std::size_t kSeekTableBlock = 16 * 1024;

// The APE tag at the end of the file that the reader walks as libavformat does, read whole: far
// more than the text items of real tags take. A larger tag (one with a cover picture) is left
// to libavformat.
inline constexpr std::uint64_t kMaxApeTagBytes = kMaxBodySize;

}  // namespace mediaplatform::tta

#endif  // TARVELO_RUNTIME_MEDIA_READERS_TTA_TTA_LIMITS_H_
