/*
 * Quotes and escapes text in one pass from left to right: each turn of the loop takes one
 * character, or one byte that starts no well-formed UTF-8 sequence, off the front. What it appends
 * is therefore valid UTF-8 whatever bytes come in.
 */
#include "runtime/text/json_string.h"

#include "runtime/text/utf8_sequence.h"

namespace tarvelo::text {
namespace {

// Appends \u00XX for one byte.
void AppendByteEscape(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\u00";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.front());
    std::size_t length = 1;
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Control bytes must not reach ReadUtf8Sequence, which accepts them as one-byte sequences;
        // length 0 sends them to the escape instead.
        length = byte < 0x20 ? 0 : ReadUtf8Sequence(text).length;
        if (length == 0) {
          AppendByteEscape(out, byte);
          // With length still 0 nothing would be removed and the loop would not end. Only the bad
          // byte is skipped, so the next one may start a sequence.
          length = 1;
        } else {
          out.append(text.substr(0, length));
        }
    }
    text.remove_prefix(length);
  }
  out += '"';
}

}  // namespace tarvelo::text
