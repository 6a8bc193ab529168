// Readable display of host structs.
#include "runtime/host/readable_writer.h"

#include "runtime/host/number_text.h"
#include "runtime/host/utf8_sequence.h"
#include "runtime/host/zy_access.h"

namespace korvid {
namespace {

constexpr int kIndentStep = 4;

// Returns true when a character shows as itself in a terminal.
bool IsPrintable(char32_t codePoint) {
  return (codePoint >= 0x20 && codePoint < 0x7F) || codePoint >= 0xA0;
}

// Returns a value that fits on its field's line: text in quotes, a number, or a bracketed
// summary for empty and larger arrays.
std::string InlineValue(const zyArray* value) {
  if (!value) return "[]";
  const std::size_t rows = zyGetM(value);
  const std::size_t columns = zyGetN(value);
  // Appended piece by piece: "'" + text + "'" trips a false -Wrestrict in GCC 12 at -O3.
  std::string shown;
  switch (zyGetClassID(value)) {
    case zyCHAR_CLASS:
      shown += '\'';
      shown += PrintableText(CharArrayBytes(value), false);
      shown += '\'';
      return shown;
    case zySTRUCT_CLASS:
      shown += '[';
      shown += std::to_string(rows);
      shown += 'x';
      shown += std::to_string(columns);
      shown += " struct]";
      return shown;
    default:
      if (rows * columns != 1) shown += '[';
      for (std::size_t element = 0; element < rows * columns; ++element) {
        if (element > 0) shown += ' ';
        shown += NumberText(zyGetPr(value)[element]);
      }
      if (rows * columns != 1) shown += ']';
      return shown;
  }
}

}  // namespace

std::string PrintableText(std::string_view text, bool keepLineBreaks) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  while (!text.empty()) {
    const Utf8Sequence sequence = ReadUtf8Sequence(text);
    const bool kept = (sequence.length > 0 && IsPrintable(sequence.codePoint)) ||
                      (keepLineBreaks && text.front() == '\n');
    const std::size_t length = sequence.length > 0 ? sequence.length : 1;
    for (const char byte : text.substr(0, length)) {
      if (kept) {
        out += byte;
      } else {
        const auto value = static_cast<unsigned char>(byte);
        out += "\\x";
        out += kHex[value >> 4];
        out += kHex[value & 0x0F];
      }
    }
    text.remove_prefix(length);
  }
  return out;
}

void WriteReadableStruct(std::ostream& out, const zyArray* structArray, int indent) {
  const std::string margin(static_cast<std::size_t>(indent), ' ');
  const int fieldCount = zyGetNumberOfFields(structArray);
  for (int field = 0; field < fieldCount; ++field) {
    const char* name = zyGetFieldNameByNumber(structArray, field);
    const zyArray* value = zyGetField(structArray, 0, name);
    out << margin << PrintableText(name, false) << ':';
    if (value && zyGetClassID(value) == zySTRUCT_CLASS && zyGetNumberOfElements(value) == 1) {
      out << '\n';
      WriteReadableStruct(out, value, indent + kIndentStep);
    } else {
      out << ' ' << InlineValue(value) << '\n';
    }
  }
}

}  // namespace korvid
