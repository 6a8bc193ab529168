// The media fixtures that hostile inputs are made from, and reading a file whole.
#ifndef TARVELO_TESTS_HOSTILE_FIXTURE_FILES_H_
#define TARVELO_TESTS_HOSTILE_FIXTURE_FILES_H_

#include <filesystem>
#include <vector>

namespace hostile {

// Returns the AVI and WAV files of the data folder and every file of its avformat folder but
// the scripts and notes on them, sorted by path.
std::vector<std::filesystem::path> MediaFixtures(const std::filesystem::path& dataFolder);

// Returns the file's bytes; throws std::filesystem::filesystem_error when it cannot read them.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& file);

}  // namespace hostile

#endif  // TARVELO_TESTS_HOSTILE_FIXTURE_FILES_H_
