// The four bytes that start every MPEG audio frame (layers 1 to 3 of MPEG-1, MPEG-2 and
// MPEG-2.5), read as libavformat reads them.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MPA_FRAME_HEADER_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MPA_FRAME_HEADER_H_

#include <cstdint>
#include <optional>

namespace mediaplatform::mpa {

inline constexpr std::uint32_t kFrameHeaderSize = 4;

// The bits that two headers of one stream share in libavformat's probe and its search for the
// first frames: the sync word, version, layer, rate, channel mode and the flags after it.
inline constexpr std::uint32_t kStreamHeaderMask = 0xFFFE0CCF;
// The bits that libavformat's parser expects unchanged from frame to frame: the sync word,
// version, layer and rate.
inline constexpr std::uint32_t kParserHeaderMask = 0xFFE00000 | 3u << 17 | 3u << 10 | 3u << 19;

struct FrameHeader {
  int layer = 0;              // 1, 2 or 3
  bool lowRate = false;       // MPEG-2 or MPEG-2.5: half the samples of a layer 3 frame
  int sampleRate = 0;         // in Hz
  int channels = 0;           // 1 or 2
  int bitRate = 0;            // in bits per second
  std::uint32_t size = 0;     // the whole frame in bytes, header included
  std::uint32_t samples = 0;  // per channel
};

// The frame that a header in the file's byte order starts; none when the bits are not a
// header, or one of a free-format stream, which states no bit rate and so no frame size.
std::optional<FrameHeader> ReadFrameHeader(std::uint32_t header);

}  // namespace mediaplatform::mpa

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MPA_FRAME_HEADER_H_
