// Keeps exceptions inside a COM call: a shortage of memory becomes E_OUTOFMEMORY.
#ifndef TARVELO_RUNTIME_MEDIA_COM_NO_THROW_H_
#define TARVELO_RUNTIME_MEDIA_COM_NO_THROW_H_

#include <new>

#include "platform/media_api.h"

namespace mediaplatform {

// Runs the body of a COM method that allocates and returns its status.
template <class Body>
HRESULT NoThrow(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_COM_NO_THROW_H_
