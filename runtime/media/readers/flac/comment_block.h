// A VORBIS_COMMENT metadata block, read as libavformat reads it for the one comment that
// changes what it reports: WAVEFORMATEXTENSIBLE_CHANNEL_MASK, whose channels it takes for the
// stream's.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_FLAC_COMMENT_BLOCK_H_
#define TARVELO_RUNTIME_MEDIA_READERS_FLAC_COMMENT_BLOCK_H_

#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::flac {

// What the comments say of the channel mask.
struct MaskStatement {
  int statements = 0;          // comments that name the mask
  std::uint32_t channels = 0;  // those of the mask that libavformat takes; 0 for none
};

// Reads the block's body (a vendor string, a count, then "NAME=value" comments, each sized in
// 32 bits little-endian) as libavformat does, which stops at the first comment that does not
// fit. None when libavformat might read it otherwise than this reader knows: a mask that is not
// plain decimal or hexadecimal digits (strtol's octal, signs, spaces or trailing text), or a
// picture in a comment (which makes a stream).
std::optional<MaskStatement> ReadMaskStatement(std::span<const BYTE> body);

}  // namespace mediaplatform::flac

#endif  // TARVELO_RUNTIME_MEDIA_READERS_FLAC_COMMENT_BLOCK_H_
