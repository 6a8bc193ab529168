// The block structure of WAV audio formats, as each format defines it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_BLOCKS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_BLOCKS_H_

#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::riff {

// Returns the samples (of each channel) that one nBlockAlign block of the format block holds: 1
// for PCM-like formats (integer, float, A-law, mu-law samples, plain or extensible); for IMA and
// MS ADPCM what the block's layout leaves room for. None for a format whose blocks the reader
// does not know or that vary, and for a block size the format cannot have.
std::optional<std::uint32_t> SamplesPerBlock(std::span<const BYTE> waveFormat);

// Returns the samples in bytes of blocks of blockAlign (not 0) bytes with perBlock samples each,
// a last partial block in proportion; none when the count does not fit 64 bits.
std::optional<std::uint64_t> SamplesInBlocks(std::uint64_t bytes, std::uint32_t blockAlign,
                                             std::uint32_t perBlock);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_BLOCKS_H_
