/*
 * Builds JSON by joining text, with no tree in between: a caller turns each value into JSON first,
 * and JsonObject and JsonArray only add names, separators and brackets. Status and identifier
 * codes get their quotes through JsonString, while JsonHex writes its own because hex digits need
 * no escaping.
 */
#include "tools/graph/json_text.h"

#include <cstdio>

#include "runtime/text/json_string.h"
#include "tools/graph/code_names.h"

namespace {

// Returns a code as a JSON string, with its name in brackets after it when it has one.
std::string JsonCode(const char* code, const std::string& name) {
  return JsonString(name.empty() ? std::string(code) : std::string(code) + " (" + name + ")");
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string json;
  tarvelo::text::AppendJsonString(json, text);
  return json;
}

std::string JsonStatus(HRESULT status) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(status));
  return JsonCode(code, StatusText(status));
}

std::string JsonGuid(const GUID& id) {
  char code[48];
  // The text is 38 characters long, so it fits with its terminator.
  std::snprintf(code, sizeof code, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1],
                id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
  return JsonCode(code, GuidName(id));
}

std::string JsonHex(const BYTE* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string json = "\"";
  for (std::size_t i = 0; i < count; ++i) {
    json += kDigits[bytes[i] >> 4];
    json += kDigits[bytes[i] & 0x0F];
  }
  return json + "\"";
}

// The value goes in unescaped, so plain text must pass through JsonString first. Names are not
// compared: adding one twice writes two members.
JsonObject& JsonObject::Add(std::string_view name, std::string value) {
  if (!members_.empty()) members_ += ',';
  members_ += JsonString(name);
  members_ += ':';
  members_ += value;
  return *this;
}

std::string JsonObject::Text() const { return "{" + members_ + "}"; }

// An empty list gives [].
std::string JsonArray(const std::vector<std::string>& values) {
  std::string json = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i != 0) json += ',';
    json += values[i];
  }
  return json + "]";
}
