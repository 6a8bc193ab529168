// Times a fragmented movie: by its movie extends header, its fragments or its movie header.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_FRAGMENTED_DURATION_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_FRAGMENTED_DURATION_H_

#include <optional>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/mp4/movie_box.h"

namespace mediaplatform::mp4 {

// A movie's duration in 100-ns units; none when the file does not state it.
using StatedDuration = std::optional<REFERENCE_TIME>;

// Times a fragmented movie (one with a movie extends box) whose tracks list no samples of
// their own:
// - where a header marks a duration unknown (all ones), which libavformat takes for a
//   duration, by the movie extends header's duration when it states one, without reading the
//   fragments;
// - with fragments, as libavformat does, by the latest end of a run of each track, or its
//   media header's duration where that is longer;
// - an initialization segment (no fragments) by the movie extends header's duration, else the
//   movie header's, else unstated.
// None when the reader leaves the file to libavformat: a track lists samples of its own, the
// fragments cannot be read whole (see ReadFragmentTimes) or hold no samples, or a time does not
// fit.
std::optional<StatedDuration> FragmentedMovieDuration(ElementReader& reader, const Movie& movie);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_FRAGMENTED_DURATION_H_
