// The live counter of the scripted graphs' own objects, which Live adds to the platform's.
#ifndef TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_COUNT_H_
#define TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_COUNT_H_

#include <atomic>

namespace tarvelo::test {

// Returns the number of scripted COM objects alive.
std::atomic<long>& LiveScriptedObjects();

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_COUNT_H_
