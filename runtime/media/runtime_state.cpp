/*
 * Keeps one state for all callers, built on first use.
 */
#include "runtime/media/runtime_state.h"

namespace mediaplatform {

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

}  // namespace mediaplatform
