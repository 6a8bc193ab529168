// Reads the picture size and the timing that an H.264 sequence parameter set states.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_H264_SEQUENCE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_H264_SEQUENCE_H_

#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::avformat {

struct H264Sequence {
  int width = 0;  // the picture after cropping
  int height = 0;
  bool timingStated = false;  // its VUI holds timing_info
};

// Returns the facts of the first sequence parameter set in a codec's private data, given as
// NAL units after start codes (Annex B) or as an AVCDecoderConfigurationRecord; none when it
// holds none that can be read whole.
std::optional<H264Sequence> ReadH264Sequence(std::span<const BYTE> privateData);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_H264_SEQUENCE_H_
