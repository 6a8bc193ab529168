/*
 * Adds the scripted objects' counter to the platform's own counts, so that one LiveCounts value
 * covers both.
 */
#include "tests/support/scripted_platform/live_counts.h"

#include <ostream>

#include "runtime/media/com/live_objects.h"
#include "tests/support/scripted_platform/scripted_count.h"

namespace tarvelo::test {

// The function-local static is made on first use, so code that runs during static initialisation
// can count too.
std::atomic<long>& LiveScriptedObjects() {
  static std::atomic<long> objects{0};
  return objects;
}

LiveCounts Live() {
  const mediaplatform::LiveObjects platform = mediaplatform::CountLiveObjects();
  // Only the object count has a scripted share.
  return {.objects = platform.objects + LiveScriptedObjects(),
          .taskMemoryBlocks = platform.taskMemoryBlocks,
          .bstrs = platform.bstrs};
}

void PrintTo(const LiveCounts& counts, std::ostream* out) {
  *out << "{objects " << counts.objects << ", task memory blocks " << counts.taskMemoryBlocks
       << ", BSTRs " << counts.bstrs << "}";
}

}  // namespace tarvelo::test
