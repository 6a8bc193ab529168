// JSON text for host arrays and call outcomes.
#include "runtime/host/json_writer.h"

#include <cmath>

#include "runtime/host/number_text.h"
#include "runtime/host/zy_access.h"
#include "runtime/text/json_string.h"

namespace korvid {
namespace {

using tarvelo::text::AppendJsonString;

// Appends the fields of one struct element as "name":value pairs, separated by commas.
void AppendFields(std::string& out, const zyArray* structArray, std::size_t element) {
  const int fieldCount = zyGetNumberOfFields(structArray);
  for (int field = 0; field < fieldCount; ++field) {
    const char* name = zyGetFieldNameByNumber(structArray, field);
    if (field > 0) out += ',';
    AppendJsonString(out, name);
    out += ':';
    // Nested structs recurse from here through AppendJsonValue and AppendElement; a field that
    // holds null comes out as [].
    AppendJsonValue(out, zyGetField(structArray, element, name));
  }
}

// Appends one element of a double or struct array.
void AppendElement(std::string& out, const zyArray* value, std::size_t element) {
  if (zyGetClassID(value) == zySTRUCT_CLASS) {
    out += '{';
    AppendFields(out, value, element);
    out += '}';
    return;
  }
  // Whatever is not a struct is read as doubles here, so character arrays must be turned aside
  // earlier, as AppendJsonValue does.
  const double number = zyGetPr(value)[element];
  // JSON has no spelling for the NaN and infinities that NumberText would write.
  out += std::isfinite(number) ? NumberText(number) : "null";
}

// Appends the warnings member, with no leading comma.
void AppendWarnings(std::string& out, const std::vector<Warning>& warnings) {
  out += "\"warnings\":[";
  for (std::size_t index = 0; index < warnings.size(); ++index) {
    if (index > 0) out += ',';
    out += "{\"identifier\":";
    AppendJsonString(out, warnings[index].identifier);
    out += ",\"message\":";
    AppendJsonString(out, warnings[index].message);
    out += '}';
  }
  out += ']';
}

}  // namespace

void AppendJsonValue(std::string& out, const zyArray* value) {
  // Text is settled before the count is looked at, or a one-character array would reach
  // AppendElement as a number.
  if (value && zyGetClassID(value) == zyCHAR_CLASS) {
    AppendJsonString(out, CharArrayBytes(value));
    return;
  }
  // Null counts as no elements and ends as []. A single double 3 gives 3, while the doubles 1, 2.5
  // and NaN give [1,2.5,null].
  const std::size_t count = value ? zyGetNumberOfElements(value) : 0;
  if (count == 1) {
    AppendElement(out, value, 0);
    return;
  }
  out += '[';
  for (std::size_t element = 0; element < count; ++element) {
    if (element > 0) out += ',';
    AppendElement(out, value, element);
  }
  out += ']';
}

std::string FileMembersJson(const ProbeTarget& target) {
  std::string out = "\"Filename\":";
  AppendJsonString(out, target.name);
  out += ",\"Path\":";
  AppendJsonString(out, target.folder);
  return out;
}

std::string CallOutcomeJson(const CallOutcome& outcome, const ProbeTarget& target) {
  std::string out = "{";
  // The error is tested first because a failed call need not have a result to read fields from.
  if (outcome.error) {
    out += FileMembersJson(target);
    out += ",\"error\":{\"identifier\":";
    AppendJsonString(out, outcome.error->identifier());
    out += ",\"message\":";
    AppendJsonString(out, outcome.error->message());
    out += "},";
  } else {
    // AppendFields writes no braces of its own, which lets the warnings join the struct's fields
    // in one object.
    AppendFields(out, outcome.result.get(), 0);
    // A struct without fields must skip the comma: with no warnings either, the line is
    // {"warnings":[]}.
    if (zyGetNumberOfFields(outcome.result.get()) > 0) out += ',';
  }
  AppendWarnings(out, outcome.warnings);
  out += '}';
  return out;
}

}  // namespace korvid
