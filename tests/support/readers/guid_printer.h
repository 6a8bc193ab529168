// Lets test assertions compare and print the platform's identifiers.
#ifndef TARVELO_TESTS_SUPPORT_READERS_GUID_PRINTER_H_
#define TARVELO_TESTS_SUPPORT_READERS_GUID_PRINTER_H_

#include <ostream>

#include "platform/media_api.h"

// Compares two identifiers byte for byte.
inline bool operator==(const GUID& a, const GUID& b) { return IsEqualGUID(a, b); }

// Prints an identifier in registry form.
void PrintTo(const GUID& guid, std::ostream* out);

#endif  // TARVELO_TESTS_SUPPORT_READERS_GUID_PRINTER_H_
