// The platform's unit of time, 100 ns, as libavformat's rational time bases count it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFERENCE_TIME_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFERENCE_TIME_H_

#include <cstdint>

extern "C" {
#include <libavutil/rational.h>
}

namespace mediaplatform::avformat {

inline constexpr std::int64_t kReferenceTimePerSecond = 10'000'000;
inline constexpr AVRational kReferenceTimeBase = {1, kReferenceTimePerSecond};

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_REFERENCE_TIME_H_
