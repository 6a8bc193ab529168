// Reads a TrackEntry and its Video and Audio elements.
#include "runtime/media/readers/mkv/track_entry.h"

#include "runtime/media/readers/mkv/ebml_values.h"
#include "runtime/media/readers/mkv/element_ids.h"

namespace mediaplatform::mkv {
namespace {

// Stores an element's value in a field; false when the value is damaged.
template <class Value, class Field>
bool Store(std::optional<Value> value, Field& field) {
  // A damaged value leaves the field as it was; the false becomes the callback's answer for that
  // child.
  if (!value) return false;
  field = static_cast<Field>(*value);
  return true;
}

// A repeated Video or Audio element starts again from the defaults, as libavformat reads it.
bool ReadVideo(std::span<const BYTE> body, TrackVideo& video) {
  // entry.video starts as kNoVideoElement, with display sizes of 0. The reset makes them
  // kDisplaySizeUnstated, so for a Video element of 1920x1080 pixels that gives no display size,
  // PictureShape takes 1920x1080 as the display size too.
  video = TrackVideo{};
  return ForEachChild(body, [&](std::uint32_t type, std::span<const BYTE> value) {
    switch (type) {
      case kPixelWidth:
        return Store(UnsignedValue(value, 0), video.pixelWidth);
      case kPixelHeight:
        return Store(UnsignedValue(value, 0), video.pixelHeight);
      case kDisplayWidth:
        // The second argument, here as in the other cases, equals the field's default in
        // TrackVideo; a change to one needs the other.
        return Store(UnsignedValue(value, kDisplaySizeUnstated), video.displayWidth);
      case kDisplayHeight:
        return Store(UnsignedValue(value, kDisplaySizeUnstated), video.displayHeight);
      case kDisplayUnit:
        return Store(UnsignedValue(value, 0), video.displayUnit);
      case kFrameRate:
        return Store(FloatValue(value, 0), video.frameRate);
      case kStereoMode:
      case kColourSpace:
        // The value is not read: even a 0 sets the flag, and VideoMediaTypeOf then answers
        // UnknownTrack.
        video.stereoOrColourSpace = true;
        return true;
      default:
        return true;
    }
  });
}

bool ReadAudio(std::span<const BYTE> body, TrackAudio& audio) {
  // An Audio element without children thus yields 8000 Hz and one channel, while an entry without
  // the element keeps the zeros of kNoAudioElement.
  audio = TrackAudio{};
  return ForEachChild(body, [&](std::uint32_t type, std::span<const BYTE> value) {
    switch (type) {
      case kSamplingFrequency:
        return Store(FloatValue(value, 8000), audio.samplingFrequency);
      case kOutputSamplingFrequency:
        return Store(FloatValue(value, 0), audio.outputSamplingFrequency);
      case kChannels:
        return Store(UnsignedValue(value, 1), audio.channels);
      case kBitDepth:
        return Store(UnsignedValue(value, 0), audio.bitDepth);
      default:
        return true;
    }
  });
}

}  // namespace

// codecPrivate is a view into body, not a copy, so body must outlive the returned entry.
std::optional<TrackEntry> ReadTrackEntry(std::span<const BYTE> body) {
  TrackEntry entry;
  const bool whole = ForEachChild(body, [&](std::uint32_t type, std::span<const BYTE> value) {
    switch (type) {
      case kTrackType:
        return Store(UnsignedValue(value, 0), entry.type);
      case kCodecId:
        entry.codecId = TextValue(value);
        return true;
      case kCodecPrivate:
        entry.codecPrivate = value;
        return true;
      case kDefaultDuration:
        return Store(UnsignedValue(value, 0), entry.defaultDuration);
      case kContentEncodings:
      case kTrackTimestampScale:
        // Presence alone counts. MediaTypeOf tests the flag after the CodecID, so a track whose
        // CodecID does not fit its type is still skipped, not unknown.
        entry.transformed = true;
        return true;
      case kVideo:
        return ReadVideo(value, entry.video);
      case kAudio:
        return ReadAudio(value, entry.audio);
      default:
        return true;
    }
  });
  if (!whole) return std::nullopt;
  return entry;
}

}  // namespace mediaplatform::mkv
