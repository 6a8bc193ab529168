// The bounds of one probe of an ADTS file, in one place for the reader.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LIMITS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LIMITS_H_

#include <cstdint>

#include "runtime/media/readers/common/read_budget.h"

namespace mediaplatform::adts {

// The bytes of the file read at once, as one read: many frames' worth.
inline constexpr std::uint64_t kRunSize = 64 * 1024;
// The most ID3v2 tags before the first frame: real files hold one, a few at most.
inline constexpr int kMaxTags = 16;
// The largest file taken: libavformat's measure reads the file once and, beyond it, the tags it
// looks for at the end and the buffers it reads again after seeking back, far less than the
// margin; a larger file may exhaust the measure's budget, and its answer then depends on the
// exact bytes libavformat read.
inline constexpr std::uint64_t kMaxFileSize = kMeasuredBytes - (std::uint64_t{1} << 20);

}  // namespace mediaplatform::adts

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LIMITS_H_
