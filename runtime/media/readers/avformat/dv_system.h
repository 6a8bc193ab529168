// States the picture size of raw DV from its DIF header, which the build cannot decode, and
// ends its stream analysis after the first frame.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DV_SYSTEM_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DV_SYSTEM_H_

#include <cstdint>

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Returns whether the `dv` demuxer reads the file.
bool IsRawDv(const AVFormatContext& format);

// Gives the video stream of a file that the `dv` demuxer read the picture size and format of
// the system that the DIF header at `headerAt` states (its DSF bit: 525 lines 720x480, 625 lines
// 720x576; the wider systems by their video source pack); the demuxer itself leaves them to a
// decoder. Bounds the stream analysis to the first frame (two in the 720-line systems, whose
// frames carry the audio of half the channels each) and the next frame's video packet: the
// demuxer makes the audio streams, with their channels and rate, from the audio source pack of
// the first frame's auxiliary data, and without a bound the analysis reads frames up to its
// probe size, since streams may appear at any packet. Leaves other files, and a header that
// names no system, as they are; the reader's position is where it was.
void StateDvSystem(AVFormatContext& format, std::int64_t headerAt);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DV_SYSTEM_H_
