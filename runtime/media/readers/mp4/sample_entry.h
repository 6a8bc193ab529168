// Reads the one sample entry of a track's sample description (`stsd`): the facts of a video or
// audio stream that the platform's media types carry.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_SAMPLE_ENTRY_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_SAMPLE_ENTRY_H_

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media_api.h"

namespace mediaplatform::mp4 {

struct VideoEntry {
  std::uint32_t code = 0;  // the entry's type: avc1, hvc1, av01, ...
  int width = 0;
  int height = 0;
  int depth = 0;
  std::vector<BYTE> codecData;  // the decoder configuration box's body (avcC, hvcC, av1C)
  int pixelWidth = 0;           // the pixels' shape from `pasp`; 0 when the entry gives none
  int pixelHeight = 0;
};

struct AudioEntry {
  WORD formatTag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<BYTE> codecData;  // the decoder-specific bytes (an AAC configuration)
};

// What the file says about how to read an audio entry.
struct SoundContext {
  bool isoFile = false;              // an `ftyp` whose major brand is not QuickTime's
  bool quickTimeCompatible = false;  // QuickTime's brand among the compatible ones
  int descriptionVersion = 0;        // the `stsd` box's version
  std::uint32_t mediaTimescale = 0;
};

// Reads a video entry (the whole entry, its header included); none for an entry this reader
// does not know as a whole: another type, a palette, a child box it cannot account for, a
// size that leaves the fixed fields short.
std::optional<VideoEntry> ReadVideoEntry(std::span<const BYTE> entry);

// Whether libavformat takes this picture's size from the stream rather than from its entry:
// for MPEG-4 Part 2 video it leaves the size to its decoder, which reads the configuration and
// the first picture, so that this reader's size from the entry is an answer only where
// libavformat is not asked.
bool SizedByItsStream(const VideoEntry& video);

// Reads an audio entry; none as for video, and for a stream whose channels or rate stay unknown.
std::optional<AudioEntry> ReadAudioEntry(std::span<const BYTE> entry, const SoundContext& file);

// Returns whether a child box of a sample entry changes nothing in the stream's media type.
bool IsNeutralEntryChild(std::uint32_t type);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_SAMPLE_ENTRY_H_
