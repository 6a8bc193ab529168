/*
 * Creates the shared counters on the first call, thread-safely.
 */
#include "runtime/media/com/runtime_state.h"

namespace mediaplatform {

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

}  // namespace mediaplatform
