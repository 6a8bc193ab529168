// Reads the fields of the header boxes of the movie and its tracks, in the order of their layout:
// the movie, track and media headers, the handler, the sample description and the data
// references.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_HEADER_BOXES_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_HEADER_BOXES_H_

#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/mp4/movie_box.h"
#include "runtime/media/readers/mp4/movie_timing.h"
#include "runtime/media/readers/mp4/sample_entry.h"

namespace mediaplatform::mp4 {

// The media kind that a track's handler names.
enum class Kind { kUnknown, kVideo, kAudio };

// What the boxes of a track have said so far.
struct Track {
  Kind kind = Kind::kUnknown;
  TrackTiming timing;
  int shownWidth = 0;  // the track header's size, in whole pixels
  int shownHeight = 0;
  std::optional<VideoEntry> video;
  std::optional<AudioEntry> audio;
  bool sawHeader = false;
  bool sawMedia = false;
  // The media box's header and handler, which libavformat needs before the media information.
  bool sawMediaHeader = false;
  bool sawMediaHandler = false;
  bool sawDescription = false;
};

// Reads the movie header's timescale and duration; none when libavformat would turn or scale
// the pictures by its matrix.
std::optional<HeaderTiming> ReadMovieHeader(std::span<const BYTE> body);

// Reads the track header's ID, whether it marks the duration unknown, and the picture size;
// false for a picture that it turns or scales.
bool ReadTrackHeader(std::span<const BYTE> body, Track& track);

// Reads the timescale and the duration of a media header.
std::optional<HeaderTiming> ReadMediaHeader(std::span<const BYTE> body);

// Reads a track extends box (`trex`): a track's defaults for its fragments' samples.
std::optional<TrackExtends> ReadTrackExtends(std::span<const BYTE> body);

// Reads a movie extends header (`mehd`) into extends: the duration of the whole fragmented
// movie, in the movie's timescale, unless it is marked unknown; false when it is not all there.
bool ReadMovieExtendsHeader(std::span<const BYTE> body, MovieExtends& extends);

// Applies a handler box: the media kind for video and sound; false for a kind that changes the
// codec or makes subtitles, which this reader leaves to libavformat, and for a kind other than
// the one the sample description was read as, which libavformat takes for the stream's.
bool ReadHandler(std::span<const BYTE> body, Track& track);

// Reads the one sample entry of a sample description into the track's stream.
bool ReadDescription(std::span<const BYTE> body, const FileBrands& brands, Track& track);

// Checks the data references (`dref`), which libavformat reads entry by entry past the box's
// end when an entry says so: every entry must lie inside the box, and an alias record, a
// reference to another file whose fields libavformat reads on, is left to libavformat.
bool ReadDataReferences(std::span<const BYTE> body);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_HEADER_BOXES_H_
