// vokAtExit: registers a callback with the module that the loader is calling.
#include "runtime/host/at_exit.h"

#include <utility>

namespace {

// Points at the callbacks of the module being called; null outside a call. One host thread.
std::vector<korvid::AtExitCallback>* registeringInto = nullptr;

}  // namespace

extern "C" int vokAtExit(void (*callback)(void)) {
  if (!registeringInto || !callback) return 1;
  registeringInto->push_back(callback);
  return 0;
}

namespace korvid {

ScopedAtExitTarget::ScopedAtExitTarget(std::vector<AtExitCallback>& callbacks)
    : previous_(std::exchange(registeringInto, &callbacks)) {}

ScopedAtExitTarget::~ScopedAtExitTarget() { registeringInto = previous_; }

}  // namespace korvid
