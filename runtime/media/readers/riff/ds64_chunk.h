// Reads the ds64 chunk of an RF64 or BW64 file: the 64-bit sizes its 32-bit headers cannot hold.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_DS64_CHUNK_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_DS64_CHUNK_H_

#include <cstdint>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/riff/chunk_format.h"

namespace mediaplatform::riff {

// The values a 64-bit WAV keeps in ds64 for the fields whose 32-bit value is kSizeInDs64.
struct Ds64Sizes {
  std::uint64_t riff = 0;         // the RIFF's size
  std::uint64_t sampleCount = 0;  // the fact chunk's sample count
  // The data chunk's size, then the sizes of the chunks that the table names, as many of them
  // as the chunk and the file hold, up to one for each chunk header a probe may read.
  std::vector<WideChunkSize> chunkSizes;
};

// Reads the ds64 chunk that opens the chunks of a 64-bit WAV, at offset, with its table.
// S_OK: sizes filled. VFW_E_UNKNOWN_FILE_TYPE: the first chunk is another one, so the file is
// not of this kind. VFW_E_INVALID_FILE_FORMAT: a ds64 chunk too short for its sizes and table
// length, or cut short inside them.
HRESULT ReadDs64(ByteSource& file, std::uint64_t offset, Ds64Sizes& sizes);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_DS64_CHUNK_H_
