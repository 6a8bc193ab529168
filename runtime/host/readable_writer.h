// The command's default output: structs shown for a reader, texts made safe for a terminal.
#ifndef TARVELO_RUNTIME_HOST_READABLE_WRITER_H_
#define TARVELO_RUNTIME_HOST_READABLE_WRITER_H_

#include <string>
#include <string_view>

#include "platform/host_api.h"

namespace korvid {

// Returns text with every byte that a terminal would not print as a character written \xHH:
// control characters, DEL, bytes outside well-formed UTF-8, the C1 controls and the format
// characters that hide or reorder text; a backslash is written \\, and line breaks stay when
// keepLineBreaks is set.
std::string PrintableText(std::string_view text, bool keepLineBreaks);

// Appends one struct element per line as "name: value", a nested 1-by-1 struct as its own
// indented lines, text in quotes, numbers in their shortest form and empty values as [].
void AppendReadableStruct(std::string& out, const zyArray* structArray, int indent);

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_READABLE_WRITER_H_
