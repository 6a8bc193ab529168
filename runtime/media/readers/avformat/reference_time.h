// libavformat's times in the platform's 100-ns units: its rational time bases and its mark of
// an unknown time, over the readers' one conversion.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFERENCE_TIME_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFERENCE_TIME_H_

#include <cstdint>
#include <optional>

#include "platform/media_api.h"
#include "runtime/media/readers/common/reference_time.h"

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/rational.h>
}

namespace mediaplatform::avformat {

// Returns a time stamp counted in a time base as 100-ns units, rounded to nearest as
// libavformat rescales; none when libavformat marks it unknown, or when it does not fit.
inline std::optional<REFERENCE_TIME> StampInReferenceTime(std::int64_t stamp, AVRational base) {
  if (stamp == AV_NOPTS_VALUE) return std::nullopt;
  return ReferenceTimeRoundedToNearest(stamp, base.num, base.den);
}

// Returns a duration counted in a time base as 100-ns units; none when it is unknown,
// negative or too long to count.
inline std::optional<REFERENCE_TIME> DurationInReferenceTime(std::int64_t duration,
                                                             AVRational base) {
  if (duration < 0) return std::nullopt;
  const std::optional<REFERENCE_TIME> units = StampInReferenceTime(duration, base);
  if (!units || *units < 0) return std::nullopt;
  return units;
}

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFERENCE_TIME_H_
