// Probing one file through the loaded module, and what every such call must leave behind: a
// struct or one of the module's own errors, and nothing of the host or the platform alive.
#ifndef TARVELO_TESTS_HOSTILE_MODULE_PROBE_H_
#define TARVELO_TESTS_HOSTILE_MODULE_PROBE_H_

#include <string>

#include "runtime/host/module_loader.h"

namespace hostile {

// Calls the module with the folder and the file name as its two text inputs.
korvid::CallOutcome ProbeFile(korvid::LoadedModule& module, const std::string& folder,
                              const std::string& name);

// Describes how the outcome is neither a struct nor an error whose identifier starts with
// "KORVID:tarvelo:" and which has a message; empty when it is one of them.
std::string OutcomeFault(const korvid::CallOutcome& outcome);

// Describes the platform objects, task-memory blocks, BSTRs, host blocks and host arrays that
// are alive; empty when none is.
std::string LeftAlive();

}  // namespace hostile

#endif  // TARVELO_TESTS_HOSTILE_MODULE_PROBE_H_
