// The seek table after a TTA file's stream header: the size of every frame, then the CRC of
// those sizes. libavformat reads it whole before it takes the file.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_TTA_SEEK_TABLE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_TTA_SEEK_TABLE_H_

#include <cstdint>

#include "runtime/media/readers/common/byte_source.h"

namespace mediaplatform::tta {

// Whether libavformat takes the seek table of `frames` entries that starts at begin: the file
// holds every entry, none is larger than an index entry may be, and the CRC that follows (as
// much of it as the file holds, the rest read as zeros) is theirs. False too for a table larger
// than kMaxSeekTableBytes, which the reader does not read; read a block at a time.
bool SeekTableTaken(ByteSource& file, std::uint64_t begin, std::uint32_t frames);

}  // namespace mediaplatform::tta

#endif  // TARVELO_RUNTIME_MEDIA_READERS_TTA_SEEK_TABLE_H_
