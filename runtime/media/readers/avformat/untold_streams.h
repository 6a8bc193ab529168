// Keeps a transport stream's analysis going while a stream's codec is still to be told from
// its packets.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_UNTOLD_STREAMS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_UNTOLD_STREAMS_H_

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// The `mpegts` demuxer ends the analysis as soon as every program has its table, and a stream
// whose type names no codec (private data, stream type 0x06, as M2TS writers give AAC) is then
// a data stream that looks complete: its packets tell it AAC only afterwards, without its channels.
// When the header leaves such a stream, tells the demuxer to keep looking for tables, so that the
// analysis reads on within its limits until the codec and its facts are known.
void AwaitUntoldCodecs(AVFormatContext& format);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_UNTOLD_STREAMS_H_
