/*
 * Copies the runtime's counters into a plain struct; each is loaded separately, not as one atomic
 * snapshot.
 */
#include "runtime/media/com/live_objects.h"

#include "runtime/media/com/runtime_state.h"

namespace mediaplatform {

LiveObjects CountLiveObjects() {
  const RuntimeState& state = State();
  return {
      .objects = state.objects, .taskMemoryBlocks = state.taskMemoryBlocks, .bstrs = state.bstrs};
}

}  // namespace mediaplatform
