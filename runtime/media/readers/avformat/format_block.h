// The codec's own data that follows a format block's fixed structure; the layout itself is
// shared with the platform's other readers (common/format_block.h).
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_FORMAT_BLOCK_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_FORMAT_BLOCK_H_

#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/format_block.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Returns the codec's private data that follows the fixed structure (the bytes that a RIFF
// stream format carries after its header); empty when there is none.
std::span<const BYTE> CodecData(const AVCodecParameters& codec);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_FORMAT_BLOCK_H_
