// A host array that the module has made and not yet handed over.
#ifndef TARVELO_MODULE_ENTRY_HOST_ARRAY_OWNER_H_
#define TARVELO_MODULE_ENTRY_HOST_ARRAY_OWNER_H_

#include <memory>

#include "platform/host_api.h"

struct HostArrayDestroy {
  void operator()(zyArray* array) const noexcept { zyDestroyArray(array); }
};

// Owns a host array until it is stored in a struct or in an output slot; destroys it when a
// later step of the result fails.
using HostArrayOwner = std::unique_ptr<zyArray, HostArrayDestroy>;

#endif  // TARVELO_MODULE_ENTRY_HOST_ARRAY_OWNER_H_
