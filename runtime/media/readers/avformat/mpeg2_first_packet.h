// Tells MPEG-2 video that a container codes as MPEG-1 by the first packet of the stream, where
// the codec's private data holds no sequence header to tell it (ffmpeg's Matroska and MP4
// writers never write one): the stream's own header cannot be wrong about what it is.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_MPEG2_FIRST_PACKET_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_MPEG2_FIRST_PACKET_H_

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/media/readers/avformat/input_file.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Returns whether an offered MPEG-1 video stream has private data that does not begin with a
// sequence header, so that only its packets can tell whether it is MPEG-2.
bool LeavesMpegVideoUnsettled(const AVFormatContext& format);

// Reads at most a few packets from where the demuxer stands, as the container holds them
// (unparsed), while `reader` has read less than `stopAfterBytes` of the file; returns the
// indices of the streams of LeavesMpegVideoUnsettled whose first packet among them begins an
// MPEG-2 sequence (see StartsMpeg2VideoSequence). A stream whose first packet does not come
// within them stays MPEG-1, as its code says. Moves the demuxer on: the file is to be read
// again before anything else reads its packets.
std::vector<int> Mpeg2StreamsByFirstPacket(AVFormatContext& format, const FileReader& reader,
                                           std::int64_t stopAfterBytes);

// Gives the listed streams of the file read again the MPEG-2 video codec, those that it still
// holds as MPEG-1 video.
void StateMpeg2Video(AVFormatContext& format, std::span<const int> streams);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_MPEG2_FIRST_PACKET_H_
