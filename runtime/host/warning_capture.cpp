// Host warnings: written to stderr, or collected by the innermost ScopedWarningCapture.
#include "runtime/host/warning_capture.h"

#include <cstdio>
#include <utility>

namespace {

// Points at the warnings of the innermost capture; null writes to stderr. One host thread.
std::vector<korvid::Warning>* capturingInto = nullptr;

}  // namespace

extern "C" void vokWarnMsgIdAndTxt(const char* identifier, const char* message) {
  const char* id = identifier ? identifier : "";
  const char* text = message ? message : "";
  if (capturingInto) {
    capturingInto->push_back({id, text});
  } else {
    std::fprintf(stderr, "Warning: %s: %s\n", id, text);
  }
}

namespace korvid {

ScopedWarningCapture::ScopedWarningCapture()
    : previous_(std::exchange(capturingInto, &warnings_)) {}

ScopedWarningCapture::~ScopedWarningCapture() { capturingInto = previous_; }

}  // namespace korvid
