// The bounds of one probe of an Ogg file, in one place for the reader's walks.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_OGG_LIMITS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_OGG_LIMITS_H_

#include <cstddef>

#include "runtime/media/readers/common/read_budget.h"
#include "runtime/media/readers/ogg/ogg_page.h"

namespace mediaplatform::ogg {

// Logical streams of one file that the reader takes: more than any real file multiplexes.
inline constexpr std::size_t kMaxStreams = 16;
// Pages read from the file's start: its header pages, and those up to each stream's first data
// page; real files need a handful.
inline constexpr int kMaxPages = 256;
// The bytes read: header pages (the Vorbis and Theora setup headers run to kilobytes each),
// the data pages up to each stream's first, and the last kMaxPageSize bytes of the file, where
// libavformat looks for the last granule positions.
inline constexpr ReadBudget kProbeBudget{.headers = kMaxPages, .bytes = 1 << 20};

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_OGG_LIMITS_H_
