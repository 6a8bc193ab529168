// Loads and lists the media files committed under tests/data.
#ifndef TARVELO_TESTS_SUPPORT_READERS_FIXTURE_FILE_H_
#define TARVELO_TESTS_SUPPORT_READERS_FIXTURE_FILE_H_

#include <string>
#include <vector>

#include "platform/media_api.h"

namespace tarvelo::test {

// Returns the bytes of the named file in tests/data; fails the test when it cannot be read.
std::vector<BYTE> LoadFixture(const std::string& name);

// Returns a fixture's name as a test's name: every character but letters and digits an
// underscore.
std::string TestNameOfFixture(std::string name);

// Returns the names ("folder/file") of the files in the folders of tests/data whose names end
// with one of the extensions, for a table of fixtures to check that it names them all.
std::vector<std::string> FixturesWithExtensions(const std::vector<std::string>& folders,
                                                const std::vector<std::string>& extensions);

// Returns the names ("folder/file", or "file" at the top) of every media file under tests/data,
// in any folder: every file but the scripts and documents that write and describe them.
std::vector<std::string> AllFixtures();

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_FIXTURE_FILE_H_
