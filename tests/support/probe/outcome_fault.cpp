/*
 * Judges a finished call by its error first and its value second, and hands back a text for the
 * first broken rule, or an empty one.
 */
#include "tests/support/probe/outcome_fault.h"

#include "platform/host_api.h"

namespace tarvelo::test {

std::string OutcomeFault(const korvid::CallOutcome& outcome) {
  if (outcome.error) {
    const std::string_view identifier = outcome.error->identifier();
    // Matching from position 0 tests for the prefix alone, without searching the rest of the
    // identifier.
    if (identifier.rfind("KORVID:tarvelo:", 0) != 0 || outcome.error->message().empty())
      return std::string("the call raised a foreign error: ") + outcome.error->what();
    if (outcome.result) return "the call raised an error and also returned a value";
    return "";
  }
  if (!outcome.result) return "the call returned nothing and raised no error";
  if (zyGetClassID(outcome.result.get()) != zySTRUCT_CLASS)
    return "the call returned a value that is no struct";
  return "";
}

}  // namespace tarvelo::test
