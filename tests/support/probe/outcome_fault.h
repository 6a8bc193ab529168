// What every probe of a hostile input must give back: a struct or one of the module's errors.
#ifndef TARVELO_TESTS_SUPPORT_PROBE_OUTCOME_FAULT_H_
#define TARVELO_TESTS_SUPPORT_PROBE_OUTCOME_FAULT_H_

#include <string>

#include "runtime/host/module_loader.h"

namespace tarvelo::test {

// Describes how the outcome is neither a struct nor an error whose identifier starts with
// "KORVID:tarvelo:" and which has a message; empty when it is one of them.
std::string OutcomeFault(const korvid::CallOutcome& outcome);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_PROBE_OUTCOME_FAULT_H_
