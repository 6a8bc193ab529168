// Tells the tracks that libavformat offers apart from those it skips.
#include "runtime/media/readers/mkv/track_media_type.h"

namespace mediaplatform::mkv {
namespace {

// Returns whether the CodecID starts with a letter of the track's type, as libavformat asks.
bool CodecIdFitsType(std::uint64_t type, std::string_view codecId) {
  const char letter = codecId.empty() ? '\0' : codecId.front();
  switch (type) {
    case kTrackTypeVideo:
      return letter == 'V';
    case kTrackTypeAudio:
      return letter == 'A';
    case kTrackTypeSubtitle:
    case kTrackTypeMetadata:
      return letter == 'D' || letter == 'S';
    default:
      return false;
  }
}

}  // namespace

TrackMediaType MediaTypeOf(const TrackEntry& track) {
  if (!track.codecId || !CodecIdFitsType(track.type, *track.codecId)) return SkippedTrack{};
  if (track.transformed) return UnknownTrack{};
  switch (track.type) {
    case kTrackTypeVideo:
      return VideoMediaTypeOf(track);
    case kTrackTypeAudio:
      return AudioMediaTypeOf(track);
    default:
      // Subtitles and data: a text stream without a format block, which the graph leaves
      // unconnected.
      return StreamLayout{
          .majortype = MEDIATYPE_Text, .subtype = GUID_NULL, .formattype = GUID_NULL, .format = {}};
  }
}

}  // namespace mediaplatform::mkv
