// Makes the media type that the "Matroska Splitter" offers for a track, from its TrackEntry, as
// the libavformat reader makes it from what libavformat derives from the same elements.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MKV_TRACK_MEDIA_TYPE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MKV_TRACK_MEDIA_TYPE_H_

#include <optional>
#include <variant>

#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/mkv/track_entry.h"

namespace mediaplatform::mkv {

// A track that libavformat offers no stream for (another track type, no CodecID, a CodecID of
// another type's letter).
struct SkippedTrack {};
// A track whose facts this reader does not know as libavformat gives them: the file is
// libavformat's.
struct UnknownTrack {};

using TrackMediaType = std::variant<StreamLayout, SkippedTrack, UnknownTrack>;

TrackMediaType MediaTypeOf(const TrackEntry& track);

// The video and audio tracks' own, for MediaTypeOf.
TrackMediaType VideoMediaTypeOf(const TrackEntry& track);
TrackMediaType AudioMediaTypeOf(const TrackEntry& track);

}  // namespace mediaplatform::mkv

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MKV_TRACK_MEDIA_TYPE_H_
