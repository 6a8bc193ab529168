// Chooses which of a fragmented movie's statements times it.
#include "runtime/media/readers/mp4/fragmented_duration.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/mp4/movie_duration.h"
#include "runtime/media/readers/mp4/movie_fragments.h"

namespace mediaplatform::mp4 {
namespace {

constexpr auto kLongestTime = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// Whether a header marks the movie's or a track's duration unknown.
bool MarksADurationUnknown(const Movie& movie) {
  return !movie.header.duration || std::ranges::any_of(movie.tracks, [](const TrackTiming& track) {
    return track.durationUnknown || !track.media.duration;
  });
}

// Returns the movie's duration in the movie's timescale as the movie header gives it.
std::optional<StatedDuration> InMovieUnits(std::uint64_t duration, const Movie& movie) {
  const std::optional<REFERENCE_TIME> time = MovieDuration(duration, movie.header.timescale);
  if (!time) return std::nullopt;
  return StatedDuration(time);
}

// Returns the longest track: each track's time as libavformat counts it, the latest end of
// its runs or its media header's duration, in its timescale, rounded to nearest.
std::optional<StatedDuration> LongestTrack(const Movie& movie, const FragmentTimes& fragments) {
  REFERENCE_TIME longest = 0;
  for (std::size_t i = 0; i < movie.tracks.size(); ++i) {
    const HeaderTiming& media = movie.tracks[i].media;
    const std::uint64_t stated = media.duration.value_or(0);
    if (stated > kLongestTime || media.timescale == 0) return std::nullopt;
    const std::int64_t ticks = std::max(static_cast<std::int64_t>(stated), fragments.trackEnds[i]);
    const std::optional<REFERENCE_TIME> time =
        ReferenceTimeRoundedToNearest(ticks, 1, media.timescale);
    if (!time) return std::nullopt;
    longest = std::max(longest, *time);
  }
  return StatedDuration(longest);
}

}  // namespace

std::optional<StatedDuration> FragmentedMovieDuration(ElementReader& reader, const Movie& movie) {
  if (std::ranges::any_of(movie.tracks, &TrackTiming::listsSamples)) return std::nullopt;
  const std::optional<std::uint64_t>& extended = movie.extends->duration;
  // Where the headers do not know the duration, the whole movie's stated one needs no fragment.
  if (extended && MarksADurationUnknown(movie)) return InMovieUnits(*extended, movie);
  const std::optional<FragmentTimes> fragments = ReadFragmentTimes(reader, movie);
  if (!fragments) return std::nullopt;
  if (fragments->fragments == 0) {
    if (extended) return InMovieUnits(*extended, movie);
    const std::uint64_t stated = movie.header.duration.value_or(0);
    if (stated == 0) return StatedDuration();
    return InMovieUnits(stated, movie);
  }
  // Fragments without samples time nothing; libavformat takes the media headers' durations.
  if (fragments->samples == 0) return std::nullopt;
  return LongestTrack(movie, *fragments);
}

}  // namespace mediaplatform::mp4
