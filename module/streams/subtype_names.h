// The names of the uncompressed RGB video subtypes.
#ifndef TARVELO_MODULE_STREAMS_SUBTYPE_NAMES_H_
#define TARVELO_MODULE_STREAMS_SUBTYPE_NAMES_H_

#include "platform/media_api.h"

// Names every subtype that the table does not hold.
inline constexpr char kUnknownSubtypeName[] = "UNKNOWN";

// Returns the name of a video subtype, kUnknownSubtypeName outside the table; never null.
const char* SubtypeName(const GUID& subtype);

#endif  // TARVELO_MODULE_STREAMS_SUBTYPE_NAMES_H_
