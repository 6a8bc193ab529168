// The names of the wave format tags that an audio format block can carry.
#ifndef TARVELO_MODULE_STREAMS_WAVE_FORMAT_TAGS_H_
#define TARVELO_MODULE_STREAMS_WAVE_FORMAT_TAGS_H_

#include <cstdint>

// Returns the name of a wave format tag, "UNKNOWN" for a tag outside the table; never null.
const char* WaveFormatTagName(std::uint16_t tag);

#endif  // TARVELO_MODULE_STREAMS_WAVE_FORMAT_TAGS_H_
