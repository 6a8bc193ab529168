// Reads the fields of a WAVEFORMATEX as a format chunk lays them out.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_FORMAT_FIELDS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_FORMAT_FIELDS_H_

#include <span>

#include "platform/media_api.h"

namespace mediaplatform::riff {

// Returns the WAVEFORMATEX that starts a format block (a `fmt ` or audio strf body): each field
// that the bytes hold whole, 0 for those past their end.
WAVEFORMATEX WaveFormatFields(std::span<const BYTE> waveFormat);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_WAVE_FORMAT_FIELDS_H_
