// What the readers of the codecs' header packets share: the answer to each packet that the
// demultiplexer offers a stream's codec while it reads the headers, and a stream's time base.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_CODEC_STREAM_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_CODEC_STREAM_H_

#include <cstdint>
#include <optional>

namespace mediaplatform::ogg {

enum class HeaderStep {
  kHeader,   // a header packet, taken
  kData,     // the stream's first data packet: its headers are over
  kRefused,  // a header that libavformat refuses, or one it would read otherwise
};

// Seconds per unit of a stream's time stamps.
struct TimeBase {
  std::int64_t num = 1;
  std::int64_t den = 1'000'000;  // libavformat's base until a header sets one
};

// The time stamp of a granule position, none where libavformat takes it for an unknown one.
std::optional<std::int64_t> StampOfGranule(std::uint64_t granule);

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_CODEC_STREAM_H_
