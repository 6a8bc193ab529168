// JSON texts for the graph printer: strings, statuses and identifiers with their names, byte
// blocks, and the objects and arrays that hold them.
#ifndef TARVELO_TOOLS_GRAPH_JSON_TEXT_H_
#define TARVELO_TOOLS_GRAPH_JSON_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media_api.h"

// Returns text as a JSON string, by the rule of tarvelo::text::AppendJsonString.
std::string JsonString(std::string_view text);
// Returns a status as the JSON string "0x%08X", followed by " (text)" when the platform has a
// text for it.
std::string JsonStatus(HRESULT status);
// Returns an identifier as the JSON string of its registry form, {XXXXXXXX-XXXX-...},
// followed by " (name)" when it has a name (GuidName).
std::string JsonGuid(const GUID& id);
// Returns bytes as a JSON string of two lower-case hex digits each.
std::string JsonHex(const BYTE* bytes, std::size_t count);

// Collects the members of one JSON object in the order they are added.
class JsonObject {
 public:
  // Adds a member whose value is already JSON text.
  JsonObject& Add(std::string_view name, std::string value);
  // Returns the object's text.
  std::string Text() const;

 private:
  std::string members_;
};

// Returns a JSON array of values that are already JSON text.
std::string JsonArray(const std::vector<std::string>& values);

#endif  // TARVELO_TOOLS_GRAPH_JSON_TEXT_H_
