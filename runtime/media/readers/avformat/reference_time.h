// The platform's unit of time, 100 ns, as libavformat's rational time bases count it, and the
// conversion of libavformat's times into it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFERENCE_TIME_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFERENCE_TIME_H_

#include <cstdint>
#include <optional>

#include "platform/media_api.h"

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
#include <libavutil/rational.h>
}

namespace mediaplatform::avformat {

inline constexpr std::int64_t kReferenceTimePerSecond = 10'000'000;
inline constexpr AVRational kReferenceTimeBase = {1, kReferenceTimePerSecond};

// Returns a time stamp counted in a time base as 100-ns units; none when libavformat marks it
// unknown, or when it does not fit: av_rescale_q marks an overflow with the same INT64_MIN.
inline std::optional<REFERENCE_TIME> StampInReferenceTime(std::int64_t stamp, AVRational base) {
  if (stamp == AV_NOPTS_VALUE) return std::nullopt;
  const std::int64_t units = av_rescale_q(stamp, base, kReferenceTimeBase);
  if (units == AV_NOPTS_VALUE) return std::nullopt;
  return units;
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
