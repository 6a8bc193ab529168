// The unload callbacks that modules register with vokAtExit, and the loader's way of saying
// which module is being called.
#ifndef TARVELO_RUNTIME_HOST_AT_EXIT_H_
#define TARVELO_RUNTIME_HOST_AT_EXIT_H_

#include <vector>

#include "platform/host_api.h"

namespace korvid {

// A callback that runs when the host unloads the module that registered it.
using AtExitCallback = void (*)();

// Sends vokAtExit registrations to one module's callback list for its lifetime; the loader
// holds one around every call of a module. Restores the previous list at its end.
class VOK_API ScopedAtExitTarget {
 public:
  explicit ScopedAtExitTarget(std::vector<AtExitCallback>& callbacks);
  ~ScopedAtExitTarget();
  ScopedAtExitTarget(const ScopedAtExitTarget&) = delete;
  ScopedAtExitTarget& operator=(const ScopedAtExitTarget&) = delete;

 private:
  std::vector<AtExitCallback>* previous_;
};

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_AT_EXIT_H_
