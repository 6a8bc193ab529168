// The one reference-counting base of the platform's COM objects; it counts them as live.
#ifndef TARVELO_RUNTIME_MEDIA_COM_COM_OBJECT_H_
#define TARVELO_RUNTIME_MEDIA_COM_COM_OBJECT_H_

#include <atomic>

#include "platform/media_api.h"
#include "runtime/media/com/runtime_state.h"

namespace mediaplatform {

// Implements AddRef and Release for every interface in Interfaces; the last Release deletes.
template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() final { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() final {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Starts with the one reference that its creator holds.
  ComObject() { ++State().objects; }
  virtual ~ComObject() { --State().objects; }

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_COM_COM_OBJECT_H_
