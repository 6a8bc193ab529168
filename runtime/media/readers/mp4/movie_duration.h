// Converts the movie header's duration into the platform's 100-ns units, as libavformat does.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_DURATION_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_DURATION_H_

#include <cstdint>
#include <optional>

#include "platform/media_api.h"

namespace mediaplatform::mp4 {

// Rounds the duration to whole microseconds (to nearest, halves up) and counts them in 100-ns
// units; a timescale of 0, or one above the largest signed 32-bit number, counts as 1. None
// when the duration, read as a signed number, is negative, or when it does not fit.
std::optional<REFERENCE_TIME> MovieDuration(std::uint64_t duration, std::uint32_t timescale);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_DURATION_H_
