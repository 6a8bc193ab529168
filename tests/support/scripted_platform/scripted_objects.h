// The scripted graph manager: a COM object of the tests' own, with its filters, pins and
// enumerators, that builds a script's graph or hands a path to the platform's own manager.
#ifndef TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_OBJECTS_H_
#define TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_OBJECTS_H_

#include "platform/media_api.h"

namespace tarvelo::test {

// Returns a new scripted graph manager as interface riid, with the caller's reference.
HRESULT NewScriptedGraphManager(REFIID riid, void** object);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_OBJECTS_H_
