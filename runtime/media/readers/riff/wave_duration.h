// The play time of a WAV file from what its format, fact and data chunks say.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_DURATION_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_DURATION_H_

#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::riff {

// What the chunks of a WAV say about its length.
struct WaveLength {
  std::optional<std::uint64_t> factSamples;  // the fact chunk's count of samples
  std::uint64_t declaredBytes = 0;           // the data chunk's size as its writer meant it
  std::uint64_t presentBytes = 0;            // the part of it that the file holds
};

// Returns the play time of the samples of a WAVEFORMATEX block: for PCM the bytes present over
// the byte rate; else the fact chunk's samples over the sample rate, unless they contradict the
// data chunk by more than a block (then the samples present decide), and for PCM-like formats
// never more than the samples present; without a fact chunk, the bytes present over the byte
// rate. A fact count of 0 beside data present is no count: the samples present decide where the
// format's blocks tell them, else the bytes present over the byte rate. None when the rate
// needed is 0 or the time does not fit.
std::optional<REFERENCE_TIME> WaveDuration(std::span<const BYTE> waveFormat,
                                           const WaveLength& length);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_DURATION_H_
