// Prints the platform's identifiers in test messages.
#include "tests/support/readers/guid_printer.h"

#include <cstdio>

void PrintTo(const GUID& guid, std::ostream* out) {
  // The text takes 32 hex digits, 4 hyphens and the closing null, 37 characters in all, so it is
  // never cut.
  char text[40];
  std::snprintf(text, sizeof(text), "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.Data1,
                guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  *out << text;
}
