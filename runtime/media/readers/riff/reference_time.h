// Converts counts of time units that a header gives into the platform's 100-ns units.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_REFERENCE_TIME_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_REFERENCE_TIME_H_

#include <cstdint>
#include <optional>

#include "platform/media_api.h"

namespace mediaplatform::riff {

// Returns units * 10^7 / unitsPerSecond rounded down, exactly; none when unitsPerSecond is 0
// or the time does not fit a REFERENCE_TIME.
std::optional<REFERENCE_TIME> UnitsToReferenceTime(std::uint64_t units,
                                                   std::uint32_t unitsPerSecond);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_REFERENCE_TIME_H_
