/*
 * Keeps one process-wide list of class objects, guarded by a mutex and keyed by cookie.
 * Registering adds an entry that shares ownership of the object, lookup picks an entry by class
 * and context, and revoking removes it by its cookie. Lookup and revocation call into or release
 * an object only after unlocking, since its code might re-enter the registry and the mutex is not
 * recursive.
 */
#include "runtime/media/com/class_objects.h"

#include <algorithm>
#include <mutex>
#include <ranges>
#include <vector>

#include "runtime/media/com/no_throw.h"

namespace mediaplatform {
namespace {

struct Registration {
  DWORD cookie;
  CLSID classId;
  DWORD context;
  Ref<IUnknown> object;
};

// Registrations in the order they were made; any thread may register, revoke or create.
struct Registry {
  std::mutex mutex;
  std::vector<Registration> registrations;
  DWORD lastCookie = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Ref<IClassFactory> RegisteredClassFactory(REFCLSID classId, DWORD context) {
  Ref<IUnknown> object;
  {
    Registry& registry = TheRegistry();
    std::scoped_lock lock(registry.mutex);
    // Newest first, so a later registration hides an earlier one. One shared context bit is
    // enough: an entry with 5 matches a request for 4, but not for 2.
    for (const Registration& entry : registry.registrations | std::views::reverse) {
      if (IsEqualGUID(entry.classId, classId) && (entry.context & context) != 0) {
        // The copied reference keeps the object alive if another thread revokes it after the
        // unlock.
        object = entry.object;
        break;
      }
    }
  }
  void* factory = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IClassFactory, &factory))) return {};
  return Ref<IClassFactory>::Adopt(static_cast<IClassFactory*>(factory));
}

}  // namespace mediaplatform

// Every registration may be used any number of times, whatever flags ask.
extern "C" HRESULT WINAPI CoRegisterClassObject(REFCLSID classId, LPUNKNOWN object, DWORD context,
                                                DWORD /*flags*/, LPDWORD registration) {
  if (!object || !registration) return E_POINTER;
  *registration = 0;
  return mediaplatform::NoThrow([&] {
    mediaplatform::Registry& registry = mediaplatform::TheRegistry();
    std::scoped_lock lock(registry.mutex);
    // Incremented before use, so the first cookie is 1 and 0 can mark a failed registration.
    const DWORD cookie = ++registry.lastCookie;
    registry.registrations.push_back(
        {cookie, classId, context, mediaplatform::Ref<IUnknown>::Share(object)});
    *registration = cookie;
    return S_OK;
  });
}

extern "C" HRESULT WINAPI CoRevokeClassObject(DWORD registration) {
  mediaplatform::Ref<IUnknown> revoked;  // released once the registry is unlocked
  mediaplatform::Registry& registry = mediaplatform::TheRegistry();
  std::scoped_lock lock(registry.mutex);
  const auto found =
      std::ranges::find(registry.registrations, registration, &mediaplatform::Registration::cookie);
  if (found == registry.registrations.end()) return CO_E_OBJNOTREG;
  revoked = std::move(found->object);
  registry.registrations.erase(found);
  return S_OK;
}
