// Loads the media files committed under tests/data.
#ifndef TARVELO_TESTS_SUPPORT_READERS_FIXTURE_FILE_H_
#define TARVELO_TESTS_SUPPORT_READERS_FIXTURE_FILE_H_

#include <string>
#include <vector>

#include "platform/media_api.h"

namespace tarvelo::test {

// Returns the bytes of the named file in tests/data; fails the test when it cannot be read.
std::vector<BYTE> LoadFixture(const std::string& name);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_FIXTURE_FILE_H_
