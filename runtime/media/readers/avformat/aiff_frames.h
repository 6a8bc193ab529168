// Reads the sample frame count that an AIFF or AIFF-C file's COMM chunk states.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AIFF_FRAMES_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AIFF_FRAMES_H_

#include <cstdint>
#include <optional>

extern "C" {
#include <libavformat/avio.h>
}

namespace mediaplatform::avformat {

// Returns numSampleFrames of the file's COMM chunk, found by walking the FORM's chunks from
// the start of the file; none when the file holds no such chunk. Moves the reader's position.
std::optional<std::uint32_t> AiffSampleFrames(AVIOContext& io);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AIFF_FRAMES_H_
