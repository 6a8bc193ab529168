// What a movie's header boxes state of its time: the movie's and each track's timescale and
// duration, and, for a fragmented movie, what its movie extends box (`mvex`) adds.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_TIMING_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_TIMING_H_

#include <cstdint>
#include <optional>
#include <vector>

namespace mediaplatform::mp4 {

// The timescale and the duration that a movie or a media header states.
struct HeaderTiming {
  std::uint32_t timescale = 0;
  std::optional<std::uint64_t> duration;  // none when the header marks it unknown (all ones)
};

// A track's time as its boxes in the movie box state it.
struct TrackTiming {
  std::uint32_t id = 0;  // the track header's
  HeaderTiming media;    // the media header's
  // Whether the track header marks the track's duration unknown.
  bool durationUnknown = false;
  // Whether the track's own sample table lists samples, besides any that fragments add.
  bool listsSamples = false;
};

// A track's defaults for the samples of its fragments (`trex`).
struct TrackExtends {
  std::uint32_t trackId = 0;
  std::uint32_t descriptionIndex = 0;
  std::uint32_t sampleDuration = 0;
};

// What the movie extends box of a fragmented movie states.
struct MovieExtends {
  // The whole movie's duration in the movie's timescale (`mehd`); none when not stated.
  std::optional<std::uint64_t> duration;
  std::vector<TrackExtends> tracks;
};

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_TIMING_H_
