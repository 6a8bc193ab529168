// One probe as the host makes it, and the check that it left nothing alive.
#ifndef TARVELO_TESTS_SUPPORT_PROBE_PROBE_CALL_H_
#define TARVELO_TESTS_SUPPORT_PROBE_PROBE_CALL_H_

#include <string>

#include "runtime/host/command_line.h"
#include "runtime/host/module_loader.h"

namespace tarvelo::test {

// Calls the module once with the target's folder and name as two host texts.
korvid::CallOutcome ProbeOnce(korvid::LoadedModule& module, const korvid::ProbeTarget& target);

// Returns "struct", or "error " and the identifier of the error that ended the call.
std::string OutcomeLabel(const korvid::CallOutcome& outcome);

// Returns what the calls so far have left alive in the platform and the host, or an empty
// text when every counter is at zero.
std::string LeftAlive();

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_PROBE_PROBE_CALL_H_
