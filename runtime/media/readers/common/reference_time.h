// The conversions of counts of a file's time units into the platform's 100-ns units, one for
// each rounding that the readers' peers apply.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_REFERENCE_TIME_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_REFERENCE_TIME_H_

#include <cstdint>
#include <optional>

#include "platform/media_api.h"

namespace mediaplatform {

inline constexpr std::int64_t kReferenceTimePerSecond = 10'000'000;

// Returns units / unitsPerSecond seconds in 100-ns units, rounded down, exactly; none when
// unitsPerSecond is 0 or the time does not fit a REFERENCE_TIME.
std::optional<REFERENCE_TIME> ReferenceTimeRoundedDown(std::uint64_t units,
                                                       std::uint64_t unitsPerSecond);

// Returns units / unitsPerSecond seconds rounded to whole microseconds (to nearest, halves up)
// and counted in 100-ns units, as a peer that keeps times in microseconds gives them; none
// when unitsPerSecond is 0 or the time does not fit a REFERENCE_TIME.
std::optional<REFERENCE_TIME> ReferenceTimeInWholeMicroseconds(std::uint64_t units,
                                                               std::uint64_t unitsPerSecond);

// Returns units * numerator / denominator seconds in 100-ns units, rounded to nearest with
// halves away from zero, exactly; none when the fraction is negative or has no denominator, or
// when the time does not fit a REFERENCE_TIME.
std::optional<REFERENCE_TIME> ReferenceTimeRoundedToNearest(std::int64_t units,
                                                            std::int64_t numerator,
                                                            std::int64_t denominator);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_REFERENCE_TIME_H_
