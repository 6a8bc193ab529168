// Makes the media types that a splitter offers from the facts a reader found in a stream's
// headers, in the platform's format blocks: one builder of each block for every reader.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_STREAM_MEDIA_TYPE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_STREAM_MEDIA_TYPE_H_

#include <cstdint>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

struct VideoFacts {
  std::uint32_t code = 0;  // the four-character code: biCompression and the subtype's
  LONG width = 0;
  LONG height = 0;
  std::int64_t depth = 0;
  // The picture's shape, in any units (the pixel size times the pixels' shape, or the display
  // size); 0 for a square-pixel picture of the coded size.
  std::int64_t shapeX = 0;
  std::int64_t shapeY = 0;
  REFERENCE_TIME timePerFrame = 0;  // 0 when the headers do not say
  std::span<const BYTE> codecData;  // the codec's own data after the bitmap header
};

struct AudioFacts {
  WORD formatTag = 0;
  std::int64_t channels = 0;
  std::int64_t sampleRate = 0;
  std::int64_t bitsPerSample = 0;
  std::int64_t bytesPerSecond = 0;  // 0 when the headers do not say
  std::int64_t blockAlign = 0;
  std::span<const BYTE> codecData;  // the codec's own data, cbSize bytes; none past 65535
};

// FORMAT_VideoInfo2: a VIDEOINFOHEADER2 with the code as biCompression and subtype, the depth as
// biBitCount, the picture's aspect ratio reduced from its shape, the frame time, the codec's
// data after the bitmap header (counted in biSize). The bit rate is 0 (unknown).
StreamLayout VideoInfo2Stream(const VideoFacts& video);

// FORMAT_VideoInfo: a VIDEOINFOHEADER with the same bitmap header and frame time, and no aspect
// ratio (a Matroska track's bitmap header as libavformat rewrites it).
StreamLayout VideoInfoStream(const VideoFacts& video);

// FORMAT_WaveFormatEx: a WAVEFORMATEX with the tag (its subtype), channels, rate, byte rate,
// block size and sample size, the codec's data as its cbSize bytes. Each field is held to its
// range.
StreamLayout WaveFormatStream(const AudioFacts& audio);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_STREAM_MEDIA_TYPE_H_
