// Readable display of host structs.
#include "runtime/host/readable_writer.h"

#include "runtime/host/number_text.h"
#include "runtime/host/zy_access.h"
#include "runtime/text/utf8_sequence.h"

namespace korvid {
namespace {

constexpr int kIndentStep = 4;

// A run of code points, first and last included.
struct CodePointRange {
  char32_t first;
  char32_t last;
};

// The format characters (Unicode 15.0's category Cf) that are invisible or reorder the text
// around them: bidirectional marks, embeddings, overrides and isolates, zero-width and
// invisible characters, the byte order mark, annotation, hieroglyph, shorthand and musical
// layout controls, and tags. The rest of Cf, the prepended concatenation marks (U+0600-U+0605,
// U+06DD, U+070F, U+0890-U+0891, U+08E2, U+110BD, U+110CD), show as visible signs. In
// ascending order, which the lookup relies on.
constexpr CodePointRange kHidingFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x061C, 0x061C},   {0x180E, 0x180E},   {0x200B, 0x200F},
    {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F}};

// Returns true for a code point in one of the runs above.
bool IsHidingFormatCharacter(char32_t codePoint) {
  for (const CodePointRange& range : kHidingFormatCharacters) {
    if (codePoint < range.first) return false;
    if (codePoint <= range.last) return true;
  }
  return false;
}

// Returns true when a character shows as itself in a terminal, neither hiding nor moving
// its neighbours.
bool IsPrintable(char32_t codePoint) {
  return (codePoint >= 0x20 && codePoint < 0x7F) ||
         (codePoint >= 0xA0 && !IsHidingFormatCharacter(codePoint));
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
    // Doubled, so that a written-out "\xff" reads apart from the escaped byte 0xFF.
    if (text.front() == '\\') {
      out += "\\\\";
      text.remove_prefix(1);
      continue;
    }
    const tarvelo::text::Utf8Sequence sequence = tarvelo::text::ReadUtf8Sequence(text);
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

void AppendReadableStruct(std::string& out, const zyArray* structArray, int indent) {
  const int fieldCount = zyGetNumberOfFields(structArray);
  for (int field = 0; field < fieldCount; ++field) {
    const char* name = zyGetFieldNameByNumber(structArray, field);
    const zyArray* value = zyGetField(structArray, 0, name);
    out.append(static_cast<std::size_t>(indent), ' ');
    out += PrintableText(name, false);
    out += ':';
    if (value && zyGetClassID(value) == zySTRUCT_CLASS && zyGetNumberOfElements(value) == 1) {
      out += '\n';
      AppendReadableStruct(out, value, indent + kIndentStep);
    } else {
      out += ' ';
      out += InlineValue(value);
      out += '\n';
    }
  }
}

}  // namespace korvid
