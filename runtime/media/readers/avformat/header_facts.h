// Gives the streams that stream analysis left without their size, channels or rate the facts
// that their own headers state, where only a decoder that the build does not hold would have
// read them: still pictures (JPEG, PNG, BMP, TIFF, WebP, FITS), DNxHD, H.261, Dirac and AV1
// video, DTS and AC-3 in S/PDIF.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_HEADER_FACTS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_HEADER_FACTS_H_

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Reads each header from the file where the demuxer keeps it (the file's start for the raw
// demuxers, an icon's entry, a multipart file's first part, an SWF file's first JPEG tag) or
// from the stream's codec configuration (AV1), and fills in the facts that it states. Leaves
// every stream that has its facts, and every header that cannot be read, as they are; the
// reader's position is where it was.
void StateHeaderFacts(AVFormatContext& format);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_HEADER_FACTS_H_
