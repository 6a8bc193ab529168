// Converts the platform's UTF-16 texts to the UTF-8 that the graph printer writes.
#ifndef TARVELO_TOOLS_GRAPH_UTF16_TEXT_H_
#define TARVELO_TOOLS_GRAPH_UTF16_TEXT_H_

#include <cstddef>
#include <string>

#include "platform/media_api.h"

// Returns zero-terminated UTF-16 text, at most maxUnits code units of it, as UTF-8; an unpaired
// surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const WCHAR* text, std::size_t maxUnits);

#endif  // TARVELO_TOOLS_GRAPH_UTF16_TEXT_H_
