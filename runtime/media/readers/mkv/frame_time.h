// The time of one frame as libavformat gives it for a Matroska track's DefaultDuration.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MKV_FRAME_TIME_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MKV_FRAME_TIME_H_

#include <cstdint>
#include <optional>

#include "platform/media_api.h"

namespace mediaplatform::mkv {

// Returns the DefaultDuration that libavformat takes: the stated one, else one made from the
// FrameRate element; 0 when neither says; none when the frame rate gives no number of ns.
std::optional<std::uint64_t> TrackDefaultDuration(std::uint64_t defaultDuration, double frameRate);

// Returns the frame time in 100-ns units for a DefaultDuration in ns: libavformat makes its frame
// rate of 10^9 / DefaultDuration the nearest fraction of terms up to 30000; 0 for none.
REFERENCE_TIME FrameTime(std::uint64_t defaultDuration);

}  // namespace mediaplatform::mkv

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MKV_FRAME_TIME_H_
