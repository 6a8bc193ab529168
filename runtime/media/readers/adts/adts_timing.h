// The duration of an ADTS stream: for a stream counted whole, as the libavformat reader gives it,
// from the frames counted and the bit rate its stream analysis averaged; for a longer one, from
// what its counted span shows of the rest.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_TIMING_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_TIMING_H_

#include <cstdint>
#include <optional>

#include "platform/media_api.h"
#include "runtime/media/readers/adts/adts_frames.h"

namespace mediaplatform::adts {

// What libavformat makes of a tag's picture: none, a stream of its own, or a stream that it
// cannot decode, which leaves its stream analysis without every stream's facts.
enum class TagPicture { kNone, kDecoded, kUndecoded };

// The duration of the counted frames at the rate, the stream's frames starting at dataOffset of
// a file of fileSize bytes, as the libavformat reader gives it: libavformat's estimate from the
// bit rate that its stream analysis averaged (over the frames of its first second, less the two
// it does not time, and at most 50 once it has every stream's facts), kept when the frames' own
// count lies within a frame of it, else the count's. libavformat estimates the duration of a
// picture's stream too, in that stream's own time base, and states the longer. None when the
// frames have no bit rate.
std::optional<REFERENCE_TIME> StreamDuration(const FrameTally& tally, std::uint32_t sampleRate,
                                             std::uint64_t fileSize, std::uint64_t dataOffset,
                                             TagPicture picture);

// The duration of a stream of streamBytes bytes of which the tally counted the frames of the
// first spanBytes: the span's samples scaled by the stream's bytes over the span's, rounded to
// the nearest sample. For frames of one length, as a stream of constant bit rate has, that is
// exactly the stream's bytes over the length in frames. None when it does not fit.
std::optional<REFERENCE_TIME> SpannedStreamDuration(const FrameTally& tally,
                                                    std::uint32_t sampleRate,
                                                    std::uint64_t streamBytes,
                                                    std::uint64_t spanBytes);

}  // namespace mediaplatform::adts

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_TIMING_H_
