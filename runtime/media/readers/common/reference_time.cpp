// Converts counts of time units into 100-ns units with 128-bit products, so that no
// conversion wraps where its result fits.
#include "runtime/media/readers/common/reference_time.h"

#include <limits>

namespace mediaplatform {
namespace {

__extension__ using Wide = unsigned __int128;

constexpr Wide kLimit = static_cast<Wide>(std::numeric_limits<REFERENCE_TIME>::max());
constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;
constexpr std::uint64_t kReferenceTimePerMicrosecond = 10;

std::optional<REFERENCE_TIME> Fitting(Wide time) {
  if (time > kLimit) return std::nullopt;
  return static_cast<REFERENCE_TIME>(time);
}

}  // namespace

std::optional<REFERENCE_TIME> ReferenceTimeRoundedDown(std::uint64_t units,
                                                       std::uint64_t unitsPerSecond) {
  if (unitsPerSecond == 0) return std::nullopt;
  return Fitting(Wide{units} * kReferenceTimePerSecond / unitsPerSecond);
}

std::optional<REFERENCE_TIME> ReferenceTimeInWholeMicroseconds(std::uint64_t units,
                                                               std::uint64_t unitsPerSecond) {
  if (unitsPerSecond == 0) return std::nullopt;
  const Wide microseconds =
      (Wide{units} * kMicrosecondsPerSecond + unitsPerSecond / 2) / unitsPerSecond;
  if (microseconds > kLimit) return std::nullopt;
  return Fitting(microseconds * kReferenceTimePerMicrosecond);
}

std::optional<REFERENCE_TIME> ReferenceTimeRoundedToNearest(std::int64_t units,
                                                            std::int64_t numerator,
                                                            std::int64_t denominator) {
  if (numerator < 0 || denominator <= 0) return std::nullopt;
  // |units| * numerator * 10^7 stays below 2^63 * 2^40 * 2^24, within 128 bits, for a numerator
  // below 2^40, as every time base's is; a larger one is refused rather than wrapped.
  constexpr std::int64_t kLargestNumerator = std::int64_t{1} << 40;
  if (numerator >= kLargestNumerator) return std::nullopt;
  const Wide magnitude = units < 0 ? Wide{0} - static_cast<Wide>(units) : static_cast<Wide>(units);
  const auto divisor = static_cast<Wide>(denominator);
  const Wide scaled = magnitude * static_cast<Wide>(numerator) * kReferenceTimePerSecond;
  const std::optional<REFERENCE_TIME> time = Fitting((scaled + divisor / 2) / divisor);
  if (!time) return std::nullopt;
  return units < 0 ? -*time : *time;
}

}  // namespace mediaplatform
