// Rescales a movie duration with 128-bit arithmetic.
#include "runtime/media/readers/mp4/movie_duration.h"

#include <limits>

namespace mediaplatform::mp4 {
namespace {

// Wide enough for any 64-bit duration times a million.
__extension__ using Wide = unsigned __int128;

constexpr Wide kMicrosecondsPerSecond = 1'000'000;
constexpr Wide kUnitsPerMicrosecond = 10;
constexpr Wide kLargest = std::numeric_limits<std::int64_t>::max();

}  // namespace

std::optional<REFERENCE_TIME> MovieDuration(std::uint64_t duration, std::uint32_t timescale) {
  if (duration > kLargest) return std::nullopt;
  // A scale that does not fit a signed 32-bit number is not positive; libavformat takes 1.
  const Wide scale = timescale == 0 || timescale > static_cast<std::uint32_t>(
                                                       std::numeric_limits<std::int32_t>::max())
                         ? 1
                         : timescale;
  const Wide microseconds = (duration * kMicrosecondsPerSecond + scale / 2) / scale;
  if (microseconds > kLargest || microseconds * kUnitsPerMicrosecond > kLargest)
    return std::nullopt;
  return static_cast<REFERENCE_TIME>(microseconds * kUnitsPerMicrosecond);
}

}  // namespace mediaplatform::mp4
