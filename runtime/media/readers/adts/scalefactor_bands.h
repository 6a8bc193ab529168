// The scale factor bands of AAC's windows, by which a channel's sections and spectral data are
// laid out.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_SCALEFACTOR_BANDS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_SCALEFACTOR_BANDS_H_

#include <cstdint>
#include <span>

namespace mediaplatform::adts {

// The first spectral line of each band of a window of 1024 lines, or of one of eight short
// windows of 128, and the window's end after them, for a sampling index of 0 to 12.
std::span<const std::uint16_t> LongWindowBands(int samplingIndex);
std::span<const std::uint16_t> ShortWindowBands(int samplingIndex);

}  // namespace mediaplatform::adts

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_SCALEFACTOR_BANDS_H_
