// Calls the module through the loader and reads the live counters afterwards.
#include "tests/support/probe/probe_call.h"

#include <array>
#include <sstream>

#include "runtime/host/zy_access.h"
#include "tests/support/scripted_platform/live_counts.h"

namespace tarvelo::test {

// The two owners hold the host texts until the call has returned, since the input array carries
// only their raw pointers, folder first.
korvid::CallOutcome ProbeOnce(korvid::LoadedModule& module, const korvid::ProbeTarget& target) {
  const korvid::ArrayOwner folder(zyCreateString(target.folder.c_str()));
  const korvid::ArrayOwner name(zyCreateString(target.name.c_str()));
  const std::array<const zyArray*, 2> inputs = {folder.get(), name.get()};
  return module.Call(inputs, 1);
}

// The label rests on the error alone: an outcome without one reads "struct" even if it holds no
// result.
std::string OutcomeLabel(const korvid::CallOutcome& outcome) {
  return outcome.error ? "error " + std::string(outcome.error->identifier()) : "struct";
}

std::string LeftAlive() {
  const LiveCounts platform = Live();
  const std::size_t hostBlocks = korvid::LiveHostBlocks();
  const std::size_t arrays = korvid::LiveArrays();
  // One nonzero counter is enough to report all three, so the message also shows which of them are
  // at zero.
  if (platform == LiveCounts{} && hostBlocks == 0 && arrays == 0) return {};
  std::ostringstream text;
  text << "Left alive: platform ";
  PrintTo(platform, &text);
  text << ", host memory blocks " << hostBlocks << ", host arrays " << arrays;
  return text.str();
}

}  // namespace tarvelo::test
