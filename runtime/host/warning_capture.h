// Host warnings as data: the warning record and a scoped capture that collects them.
#ifndef TARVELO_RUNTIME_HOST_WARNING_CAPTURE_H_
#define TARVELO_RUNTIME_HOST_WARNING_CAPTURE_H_

#include <string>
#include <utility>
#include <vector>

#include "platform/host_api.h"

namespace korvid {

// One host warning, as it was issued.
struct Warning {
  std::string identifier;
  std::string message;
};

// Collects every host warning issued during its lifetime instead of writing it to stderr.
// Captures nest: the innermost one collects, and the one before it is restored at its end.
class VOK_API ScopedWarningCapture {
 public:
  ScopedWarningCapture();
  ~ScopedWarningCapture();
  ScopedWarningCapture(const ScopedWarningCapture&) = delete;
  ScopedWarningCapture& operator=(const ScopedWarningCapture&) = delete;

  // Returns the warnings collected so far, oldest first.
  const std::vector<Warning>& warnings() const noexcept { return warnings_; }
  // Hands over the warnings collected so far, leaving none.
  std::vector<Warning> TakeWarnings() noexcept { return std::exchange(warnings_, {}); }

 private:
  std::vector<Warning> warnings_;
  std::vector<Warning>* previous_;
};

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_WARNING_CAPTURE_H_
