// Takes a movie duration and timescale as libavformat does before it rescales them.
#include "runtime/media/readers/mp4/movie_duration.h"

#include <limits>

#include "runtime/media/readers/common/reference_time.h"

namespace mediaplatform::mp4 {

std::optional<REFERENCE_TIME> MovieDuration(std::uint64_t duration, std::uint32_t timescale) {
  if (duration > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  // A scale that does not fit a signed 32-bit number is not positive; libavformat takes 1.
  const std::uint32_t scale =
      timescale == 0 ||
              timescale > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
          ? 1
          : timescale;
  return ReferenceTimeInWholeMicroseconds(duration, scale);
}

}  // namespace mediaplatform::mp4
