// Walks the frames of an MPEG audio stream from header to header, as libavformat's parser
// meets them, and checks what follows the last one.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MPA_FRAME_WALK_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MPA_FRAME_WALK_H_

#include <cstdint>
#include <optional>

#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/mpa/frame_header.h"

namespace mediaplatform::mpa {

struct FrameWalk {
  FrameHeader first;              // the first frame's facts
  std::uint32_t firstHeader = 0;  // and its header as the file holds it
  std::int64_t lookBitRate = 0;   // the stream's bit rate once libavformat's look is over
  std::int64_t bitRate = 0;       // the stream's bit rate once the parser has seen every frame
  std::int64_t ticks = 0;         // the packets' time that libavformat measures, when walked whole
  std::int64_t longestTicks = 0;
  // Where the file ends inside a frame or a header: the whole frames before it.
  std::optional<std::uint32_t> wholeBeforeCut;
};

// Walks the frames from begin, where the demuxer's packets start, in a stream to which a VBR
// header gave statedBitRate (0 for none): to the end of the file when whole, else until
// libavformat's look at the stream is over or the file's frames end. None unless every frame
// walked is of one layer, version, rate and channel count, the first two alike as libavformat's
// search for them needs, and frames that end before the walk is over end at the end of the file
// or at an ID3v1 or APE tag that the parser drops, with nothing after them that the parser could
// take for a frame. Every frame must be whole, but where the walk is not: a VBR header's count
// times the stream, and the file may end inside its last frame (its header taken as the parser
// takes it) or inside a header. ticks and bitRate are those of every frame only when whole.
std::optional<FrameWalk> WalkFrames(ElementReader& reader, std::uint64_t begin,
                                    std::int64_t statedBitRate, bool whole);

}  // namespace mediaplatform::mpa

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MPA_FRAME_WALK_H_
