// Rescales a movie duration with checked 64-bit arithmetic.
#include "runtime/media/readers/mp4/movie_duration.h"

#include <limits>

#include "runtime/media/readers/common/checked_arithmetic.h"

namespace mediaplatform::mp4 {
namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
constexpr std::int64_t kUnitsPerMicrosecond = 10;

}  // namespace

std::optional<REFERENCE_TIME> MovieDuration(std::uint64_t duration, std::uint32_t timescale) {
  if (duration > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  // A scale that does not fit a signed 32-bit number is not positive; libavformat takes 1.
  const std::int64_t scale =
      timescale == 0 ||
              timescale > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
          ? 1
          : timescale;
  // Whole seconds and the rest apart, so that no product overflows where the result fits: the
  // rest is below the scale, so its microseconds stay below 2^51.
  const auto units = static_cast<std::int64_t>(duration);
  const std::int64_t rest = (units % scale * kMicrosecondsPerSecond + scale / 2) / scale;
  const std::optional<std::int64_t> whole = CheckedMultiply(units / scale, kMicrosecondsPerSecond);
  if (!whole) return std::nullopt;
  const std::optional<std::int64_t> microseconds = CheckedAdd(*whole, rest);
  if (!microseconds) return std::nullopt;
  return CheckedMultiply(*microseconds, kUnitsPerMicrosecond);
}

}  // namespace mediaplatform::mp4
