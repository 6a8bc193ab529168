// The facts of one TrackEntry, with the defaults that libavformat gives the elements it lacks.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MKV_TRACK_ENTRY_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MKV_TRACK_ENTRY_H_

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "platform/media_api.h"

namespace mediaplatform::mkv {

inline constexpr std::uint64_t kTrackTypeVideo = 1;
inline constexpr std::uint64_t kTrackTypeAudio = 2;
inline constexpr std::uint64_t kTrackTypeSubtitle = 0x11;
inline constexpr std::uint64_t kTrackTypeMetadata = 0x21;

// A display size that the file leaves out: the pixel size stands for it.
inline constexpr std::uint64_t kDisplaySizeUnstated = std::numeric_limits<std::uint64_t>::max();

struct TrackVideo {
  std::uint64_t pixelWidth = 0;
  std::uint64_t pixelHeight = 0;
  std::uint64_t displayWidth = kDisplaySizeUnstated;
  std::uint64_t displayHeight = kDisplaySizeUnstated;
  std::uint64_t displayUnit = 0;  // pixels
  double frameRate = 0;
  // A stereo layout or a colour space code, which change the facts libavformat gives.
  bool stereoOrColourSpace = false;
};

struct TrackAudio {
  double samplingFrequency = 8000;
  double outputSamplingFrequency = 0;  // 0: the sampling frequency
  std::uint64_t channels = 1;
  std::uint64_t bitDepth = 0;
};

// What libavformat holds of a track without a Video or Audio element: zeros, not the defaults
// of the element's children.
inline constexpr TrackVideo kNoVideoElement{.displayWidth = 0, .displayHeight = 0};
inline constexpr TrackAudio kNoAudioElement{.samplingFrequency = 0, .channels = 0};

struct TrackEntry {
  std::uint64_t type = 0;
  std::optional<std::string_view> codecId;  // none when the entry names no codec
  std::span<const BYTE> codecPrivate;       // in the held Tracks body
  std::uint64_t defaultDuration = 0;        // ns; 0 when unstated
  // Content encodings (compression, encryption) or a track time scale: their bytes or times
  // are not the stream's as the header states them.
  bool transformed = false;
  TrackVideo video = kNoVideoElement;
  TrackAudio audio = kNoAudioElement;
};

// Reads a TrackEntry's body, held in memory; none when an element of it is damaged.
std::optional<TrackEntry> ReadTrackEntry(std::span<const BYTE> body);

}  // namespace mediaplatform::mkv

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MKV_TRACK_ENTRY_H_
