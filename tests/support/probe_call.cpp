// Calls the module through the loader and reads the live counters afterwards.
#include "tests/support/probe_call.h"

#include <array>
#include <sstream>

#include "runtime/host/zy_access.h"
#include "tests/support/live_counts.h"

namespace testsupport {

// Folder and name stay owned by this frame while the module runs; the array passed on only borrows
// their pointers, in that order.
korvid::CallOutcome ProbeOnce(korvid::LoadedModule& module, const korvid::ProbeTarget& target) {
  const korvid::ArrayOwner folder(zyCreateString(target.folder.c_str()));
  const korvid::ArrayOwner name(zyCreateString(target.name.c_str()));
  const std::array<const zyArray*, 2> inputs = {folder.get(), name.get()};
  return module.Call(inputs, 1);
}

// Does not look at the result: whatever ended without an error is labelled "struct".
std::string OutcomeLabel(const korvid::CallOutcome& outcome) {
  return outcome.error ? "error " + std::string(outcome.error->identifier()) : "struct";
}

std::string LeftAlive() {
  namespace mpt = mediaplatform::testing;
  // The three counters are read before any message is built, and a default LiveCounts stands for a
  // platform with nothing alive.
  const mpt::LiveCounts platform = mpt::Live();
  const std::size_t hostBlocks = korvid::LiveHostBlocks();
  const std::size_t arrays = korvid::LiveArrays();
  if (platform == mpt::LiveCounts{} && hostBlocks == 0 && arrays == 0) return {};
  std::ostringstream text;
  text << "Left alive: platform ";
  mpt::PrintTo(platform, &text);
  text << ", host memory blocks " << hostBlocks << ", host arrays " << arrays;
  return text.str();
}

}  // namespace testsupport
