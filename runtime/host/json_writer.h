// The command's JSON output: one object per call, written generically from host arrays.
#ifndef TARVELO_RUNTIME_HOST_JSON_WRITER_H_
#define TARVELO_RUNTIME_HOST_JSON_WRITER_H_

#include <string>

#include "platform/host_api.h"
#include "runtime/host/command_line.h"
#include "runtime/host/module_loader.h"

namespace korvid {

// Appends a host array as JSON: text as a string, a 1-by-1 double as a number (null when it
// is not finite), a 1-by-1 struct as an object in field order, anything else (an unset field
// included) as an array of its elements.
void AppendJsonValue(std::string& out, const zyArray* value);

// Returns the members that name the file of a call, "Filename" and "Path" as the module is given
// them, separated by a comma: the start of the call's line when it holds an error.
std::string FileMembersJson(const ProbeTarget& target);

// Returns the line for the call of target, without its line break: the struct's fields (which
// name the file themselves) followed by "warnings", or the file's members, "error" and
// "warnings". The outcome holds an error or a 1-by-1 struct.
std::string CallOutcomeJson(const CallOutcome& outcome, const ProbeTarget& target);

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_JSON_WRITER_H_
