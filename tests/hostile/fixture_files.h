// Reading a media fixture whole, to make damaged copies of it.
#ifndef TARVELO_TESTS_HOSTILE_FIXTURE_FILES_H_
#define TARVELO_TESTS_HOSTILE_FIXTURE_FILES_H_

#include <filesystem>
#include <vector>

namespace tarvelo::test {

// Returns the file's bytes; throws std::filesystem::filesystem_error when it cannot read them.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& file);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_HOSTILE_FIXTURE_FILES_H_
