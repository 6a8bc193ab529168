// Times AMR storage format (RFC 4867, section 5) by the headers of its frames.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AMR_FRAMES_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AMR_FRAMES_H_

#include <optional>

#include "platform/media_api.h"
#include "runtime/media/readers/avformat/input_file.h"

namespace mediaplatform::avformat {

// Returns whether the `amr` demuxer reads the file (AMR-NB or AMR-WB, one channel or more).
bool IsAmrStorage(const AVFormatContext& format);

// Returns the duration of an AMR file whose header the demuxer has read, 20 ms for each frame
// of every channel: each frame's header states its mode, and the mode its size. Reads a run of
// frame headers after the header; when they all have one mode, the file is frames of that size
// to its end, timed by its bytes; otherwise the frames are walked to the end of the file, and
// when the read budget ends the walk first, the time of the frames walked is extrapolated over
// the rest of the file's bytes. None when the file holds no whole frame. Moves the reader.
std::optional<REFERENCE_TIME> AmrDuration(InputFile& input);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AMR_FRAMES_H_
