// Reads a movie box (`moov`): the movie's duration from its header and each track's media type
// from the headers of its boxes, never from the sample tables.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_BOX_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_BOX_H_

#include <optional>
#include <vector>

#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/mp4/movie_timing.h"

namespace mediaplatform::mp4 {

// What the file-type box says that changes how the tracks are read.
struct FileBrands {
  bool isoFile = false;
  bool quickTimeCompatible = false;
};

struct Movie {
  std::vector<StreamLayout> streams;  // in the order of the tracks
  HeaderTiming header;                // the movie header's
  std::vector<TrackTiming> tracks;    // in the order of the streams
  // What the movie extends box states; none for a movie that is not fragmented.
  std::optional<MovieExtends> extends;
  // Whether a track's picture size is its entry's where libavformat learns it from the stream
  // (see SizedByItsStream).
  bool sizedByItsStream = false;
};

// Reads the movie box; none when the movie holds anything that this reader does not know as a
// whole (a compressed header, a track of another kind, a rotated or rescaled
// picture, a duration that does not fit, boxes nested deeper than libavformat walks, damage),
// so that libavformat describes it as before.
std::optional<Movie> ReadMovie(ElementReader& reader, const Element& movie,
                               const FileBrands& brands);

// Takes a top-level box other than the file type, the movie and the media data as libavformat
// would: false for one whose parse changes what libavformat describes (another track, an
// item-based picture). A movie fragment (`moof`) is the caller's.
bool AcceptTopLevelBox(ElementReader& reader, const Element& box);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_MOVIE_BOX_H_
