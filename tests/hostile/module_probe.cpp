/*
 * Makes one call of a loaded module, judges its outcome and reports what is still alive. Both
 * checks answer in words, with an empty string for a pass, so a test can compare against "" and
 * show the reason on failure. The outcome owns its result, so it must be released before the count
 * is taken.
 */
#include "tests/hostile/module_probe.h"

#include <sstream>

#include "runtime/host/zy_access.h"
#include "runtime/media/testing/live_counts.h"

namespace hostile {

korvid::CallOutcome ProbeFile(korvid::LoadedModule& module, const std::string& folder,
                              const std::string& name) {
  // The owners keep both strings alive until the call has returned; the input array holds bare
  // pointers.
  const korvid::ArrayOwner folderArray(zyCreateString(folder.c_str()));
  const korvid::ArrayOwner nameArray(zyCreateString(name.c_str()));
  const zyArray* inputs[] = {folderArray.get(), nameArray.get()};
  return module.Call(inputs, 1);
}

std::string OutcomeFault(const korvid::CallOutcome& outcome) {
  if (outcome.error) {
    const std::string& identifier = outcome.error->identifier();
    // Searching backwards from position 0 can match only at the start, so KORVID:moduleException
    // counts as foreign.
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

std::string LeftAlive() {
  const mediaplatform::testing::LiveCounts platform = mediaplatform::testing::Live();
  const std::size_t hostBlocks = korvid::LiveHostBlocks();
  const std::size_t hostArrays = korvid::LiveArrays();
  if (platform == mediaplatform::testing::LiveCounts{} && hostBlocks == 0 && hostArrays == 0)
    return "";
  std::ostringstream text;
  text << "alive: platform ";
  mediaplatform::testing::PrintTo(platform, &text);
  text << ", host blocks " << hostBlocks << ", host arrays " << hostArrays;
  return text.str();
}

}  // namespace hostile
