// Reads a fragmented movie's fragments (`moof`) for the time that they add to each track.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_FRAGMENTS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_FRAGMENTS_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/mp4/movie_box.h"

namespace mediaplatform::mp4 {

// What the fragments of a movie hold.
struct FragmentTimes {
  // For each of the movie's tracks, in its order: the latest end of a run of its samples, in
  // the track's timescale, as libavformat times them (0 for a track that no fragment holds).
  std::vector<std::int64_t> trackEnds;
  std::uint64_t fragments = 0;
  std::uint64_t samples = 0;  // in all the fragments' runs
};

// Walks the file's top-level boxes and reads every movie fragment in them; none when a
// fragment holds what this reader does not know whole (a track or defaults that the movie does
// not state, another sample description, damage, a table past its box, more samples than the
// file has bytes, a time that does not fit) or cannot be read within the reader's budget.
std::optional<FragmentTimes> ReadFragmentTimes(ElementReader& reader, const Movie& movie);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_FRAGMENTS_H_
