// The names that tarvelo-graph shows beside the platform's raw codes, so that a reader need
// not look them up: a status's text, an identifier's name, a wave format tag's name.
#ifndef TARVELO_TOOLS_GRAPH_CODE_NAMES_H_
#define TARVELO_TOOLS_GRAPH_CODE_NAMES_H_

#include <cstdint>
#include <string>

#include "platform/media_api.h"

// Returns the platform's error text for a status on one line, empty when it has none: on
// Windows the system's text, or the filter graph library's for a status of its facility.
std::string StatusText(HRESULT status);

// Returns the platform's name of a major type, subtype or format type ("MEDIATYPE_Video"), a
// subtype of the four-character-code form as "FOURCC 'avc1'", or empty for any other.
std::string GuidName(const GUID& id);

// Returns a wave format tag as four hex digits and the name the module gives it: "0x0001
// (PCM)", "0x00FF (UNKNOWN)".
std::string WaveTagText(std::uint16_t tag);

#endif  // TARVELO_TOOLS_GRAPH_CODE_NAMES_H_
