// Reads a file's duration from what libavformat knows of it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DURATION_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DURATION_H_

#include <optional>

#include "platform/media_api.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Returns the container's duration in 100-ns units when libavformat gives one, else the longest
// duration that the header gives an offered stream; none when neither is known or fits.
std::optional<REFERENCE_TIME> ContainerDuration(const AVFormatContext& format);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DURATION_H_
