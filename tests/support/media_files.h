// The media files that the benchmarks and the hostile-input tests probe: the fixtures, or the
// paths given.
#ifndef TARVELO_TESTS_SUPPORT_MEDIA_FILES_H_
#define TARVELO_TESTS_SUPPORT_MEDIA_FILES_H_

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

// One file to measure and the name its benchmarks carry.
struct MediaFile {
  std::filesystem::path path;
  std::string label;  // the path relative to the fixture folder, or as given
};

// Returns the regular files of the fixture folder and of its avformat/ folder, sorted by
// label, leaving out the README and the scripts that write them.
std::vector<MediaFile> FixtureFiles(const std::filesystem::path& folder);

// Returns the given paths, each labelled as given.
std::vector<MediaFile> GivenFiles(std::span<char* const> paths);

}  // namespace testsupport

#endif  // TARVELO_TESTS_SUPPORT_MEDIA_FILES_H_
