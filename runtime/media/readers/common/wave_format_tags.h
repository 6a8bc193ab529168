// The wave format tags that the platform's readers hand on in WAVEFORMATEX, by their values in
// the platform's registry of audio formats.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_WAVE_FORMAT_TAGS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_WAVE_FORMAT_TAGS_H_

#include "platform/media_api.h"

namespace mediaplatform {

inline constexpr WORD kWaveFormatUnknown = 0x0000;
inline constexpr WORD kWaveFormatPcm = 0x0001;
inline constexpr WORD kWaveFormatMsAdpcm = 0x0002;
inline constexpr WORD kWaveFormatIeeeFloat = 0x0003;
inline constexpr WORD kWaveFormatAlaw = 0x0006;
inline constexpr WORD kWaveFormatMulaw = 0x0007;
inline constexpr WORD kWaveFormatImaAdpcm = 0x0011;
inline constexpr WORD kWaveFormatMpeg = 0x0050;        // MPEG audio layers 1 and 2
inline constexpr WORD kWaveFormatMpegLayer3 = 0x0055;  // MPEG audio layer 3
inline constexpr WORD kWaveFormatAac = 0x00FF;
inline constexpr WORD kWaveFormatWma1 = 0x0160;
inline constexpr WORD kWaveFormatWma2 = 0x0161;
inline constexpr WORD kWaveFormatWmaPro = 0x0162;
inline constexpr WORD kWaveFormatXma2 = 0x0165;
inline constexpr WORD kWaveFormatDolbyAc3 = 0x2000;
inline constexpr WORD kWaveFormatDts = 0x2001;
inline constexpr WORD kWaveFormatSpeex = 0xA109;
inline constexpr WORD kWaveFormatVorbis = ('V' << 8) + 'o';
inline constexpr WORD kWaveFormatFlac = 0xF1AC;
inline constexpr WORD kWaveFormatExtensible = 0xFFFE;

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_WAVE_FORMAT_TAGS_H_
