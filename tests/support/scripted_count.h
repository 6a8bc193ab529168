// The live counter of the scripted graphs' own objects, which Live adds to the platform's.
#ifndef TARVELO_TESTS_SUPPORT_SCRIPTED_COUNT_H_
#define TARVELO_TESTS_SUPPORT_SCRIPTED_COUNT_H_

#include <atomic>

namespace mediaplatform::testing {

// Returns the number of scripted COM objects alive.
std::atomic<long>& LiveScriptedObjects();

}  // namespace mediaplatform::testing

#endif  // TARVELO_TESTS_SUPPORT_SCRIPTED_COUNT_H_
