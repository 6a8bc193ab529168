// The scripted graph manager: a COM object of the tests' own, with its filters, pins and
// enumerators, that builds a script's graph or hands a path to the platform's own manager.
#ifndef TARVELO_TESTS_SUPPORT_SCRIPTED_OBJECTS_H_
#define TARVELO_TESTS_SUPPORT_SCRIPTED_OBJECTS_H_

#include "platform/media_api.h"

namespace mediaplatform::testing {

// Returns a new scripted graph manager as interface riid, with the caller's reference.
HRESULT NewScriptedGraphManager(REFIID riid, void** object);

}  // namespace mediaplatform::testing

#endif  // TARVELO_TESTS_SUPPORT_SCRIPTED_OBJECTS_H_
