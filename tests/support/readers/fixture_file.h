// Loads the media files committed under tests/data.
#ifndef TARVELO_TESTS_SUPPORT_READERS_FIXTURE_FILE_H_
#define TARVELO_TESTS_SUPPORT_READERS_FIXTURE_FILE_H_

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/media_api.h"

namespace tarvelo::test {

// Returns the bytes of the named file in tests/data; fails the test when it cannot be read.
std::vector<BYTE> LoadFixture(const std::string& name);

// Returns the names ("folder/file") of the files in the given folders of tests/data whose names
// end with one of the extensions, so that a table of fixtures can be checked to miss none.
std::vector<std::string> FixturesWithExtensions(std::initializer_list<const char*> folders,
                                                std::initializer_list<const char*> extensions);

// Returns a fixture's name as a test's name: each character but letters and digits made '_'.
std::string FixtureTestName(std::string name);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_FIXTURE_FILE_H_
