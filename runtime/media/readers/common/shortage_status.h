// Keeps a shortage of memory inside a reader's entry point: every reader answers it with
// E_OUTOFMEMORY, so that RenderFile and the tests see a status, never an exception.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_SHORTAGE_STATUS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_SHORTAGE_STATUS_H_

#include <new>

#include "platform/media_api.h"

namespace mediaplatform {

// Runs a reader's body and returns its status, or E_OUTOFMEMORY when an allocation failed.
template <class Body>
HRESULT ShortageAsStatus(Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_SHORTAGE_STATUS_H_
