// Makes the media types that the platform's MP4 splitter offers for a track's sample entry.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_TRACK_MEDIA_TYPE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_TRACK_MEDIA_TYPE_H_

#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/mp4/sample_entry.h"

namespace mediaplatform::mp4 {

// FORMAT_VideoInfo2: a VIDEOINFOHEADER2 with the entry's type as biCompression and subtype,
// its depth as biBitCount, the picture's aspect ratio from its pixels' shape (square when the
// entry gives none), the decoder configuration after the bitmap header. The frame time and
// the bit rate, which only the sample tables give, are 0 (unknown).
StreamLayout VideoMediaType(const VideoEntry& video);

// FORMAT_WaveFormatEx: a WAVEFORMATEX with the entry's tag, channels, rate and sample size,
// the decoder-specific bytes as cbSize bytes; the byte rate, which only the sample tables
// give, is 0 (unknown).
StreamLayout AudioMediaType(const AudioEntry& audio);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_TRACK_MEDIA_TYPE_H_
