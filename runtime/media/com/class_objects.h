// The class objects registered with CoRegisterClassObject, as CoCreateInstance asks them.
#ifndef TARVELO_RUNTIME_MEDIA_COM_CLASS_OBJECTS_H_
#define TARVELO_RUNTIME_MEDIA_COM_CLASS_OBJECTS_H_

#include "platform/media_api.h"
#include "runtime/media/com/com_ref.h"

namespace mediaplatform {

// Returns the factory of the object registered last for classId in a context that context
// asks for, or null when none is.
Ref<IClassFactory> RegisteredClassFactory(REFCLSID classId, DWORD context);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_COM_CLASS_OBJECTS_H_
