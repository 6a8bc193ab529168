// Counts the frames of an ADTS stream by their headers, from the first frame to the end of the
// file or of the span counted, as libavformat's parser meets them, with the bit rates that it
// averages on the way.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_FRAMES_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_FRAMES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/media/readers/adts/adts_header.h"
#include "runtime/media/readers/common/byte_source.h"

namespace mediaplatform::adts {

// The first frames of which a tally keeps the offsets and bit rates: enough for the longest run
// of frames that libavformat's probe looks for (more than 100) and for the most frames that its
// stream analysis parses (97).
inline constexpr std::size_t kLeadingFramesKept = 101;

struct FrameTally {
  std::uint64_t frames = 0;
  // The offsets of the first frames.
  std::vector<std::uint64_t> leadingFrames;
  // libavformat's running average of the frames' bit rates: after each of the first frames, and
  // over every frame.
  std::vector<std::int64_t> leadingBitRates;
  std::int64_t bitRate = 0;
  // Where the last frame counted ends: the file's end when every frame was counted.
  std::uint64_t end = 0;
};

// Reads the header of every frame from the first, at first, that starts within kCountedSpan
// bytes of it, each frame found where its predecessor's length ends; no read reaches further
// than the last such header. Each must keep the first's fixed header, hold one AAC frame and
// end within the file, and where the file ends within the span, the last must end where the
// file does; none otherwise.
std::optional<FrameTally> CountFrames(ByteSource& file, std::uint64_t first,
                                      const AdtsHeader& firstHeader);

}  // namespace mediaplatform::adts

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_FRAMES_H_
