// Decides which of libavformat's streams a splitter offers, and whether the header alone
// gives the facts that their media types need.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_STREAM_FACTS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_STREAM_FACTS_H_

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Returns whether a splitter offers a pin for the stream: not for attached files (fonts) nor for
// the cover picture of an audio file.
bool IsSplitterStream(const AVStream& stream);

// Returns whether the header leaves the file without its stream list (streams that appear only
// with the packets) or leaves an offered stream without its facts (OfferedStreamLacksFacts).
bool HeaderLacksFacts(const AVFormatContext& format);

// Returns whether an offered stream lacks the facts that its media type needs: a video or
// audio stream whose codec is unknown, a video stream without its size, an audio stream
// without its channel count or sampling rate.
bool OfferedStreamLacksFacts(const AVFormatContext& format);

// Returns whether an offered video stream is still without its size.
bool VideoLacksSize(const AVFormatContext& format);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_STREAM_FACTS_H_
