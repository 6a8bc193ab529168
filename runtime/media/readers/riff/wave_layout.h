// Reads the layout of a WAV file from its format and data chunk headers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_LAYOUT_H_

#include <cstdint>
#include <optional>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/riff/chunk_format.h"

namespace mediaplatform::riff {

// Describes the WAV whose RIFF chunks lie between begin and end, their headers read in the
// format of chunks; wideSampleCount is a 64-bit WAV's count of samples from its ds64 chunk.
// S_OK: layout filled. VFW_E_INVALID_FILE_FORMAT: no whole format chunk, or no data chunk.
HRESULT ReadWaveLayout(ElementReader& file, const ChunkFormat& chunks, std::uint64_t begin,
                       std::uint64_t end, std::optional<std::uint64_t> wideSampleCount,
                       ContainerLayout& layout);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_LAYOUT_H_
