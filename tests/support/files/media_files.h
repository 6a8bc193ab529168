// The media files that the tests, the fuzzers and the benchmarks probe: the fixtures that the
// manifest (fixtures.json in the fixture folder) lists, or the paths given.
#ifndef TARVELO_TESTS_SUPPORT_FILES_MEDIA_FILES_H_
#define TARVELO_TESTS_SUPPORT_FILES_MEDIA_FILES_H_

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace tarvelo::test {

// One file to measure and the name its benchmarks carry.
struct MediaFile {
  std::filesystem::path path;
  std::string label;  // the path relative to the fixture folder, or as given
};

// One fixture of the manifest.
struct ManifestEntry {
  std::filesystem::path path;  // the fixture folder joined with the entry's file
  std::string label;           // the entry's file: its path from the fixture folder
  bool absent;                 // true for a name that must not exist
  std::string answer;          // the module's answer on Linux as JSON text, without Path
};

// Returns the entries of the manifest in the fixture folder, in the manifest's order; throws
// std::runtime_error naming the manifest when it cannot be read or an entry is incomplete.
std::vector<ManifestEntry> ReadFixtureManifest(const std::filesystem::path& folder);

// Returns the fixtures of the manifest in the folder that are files (every entry but the
// absent ones), sorted by label.
std::vector<MediaFile> FixtureFiles(const std::filesystem::path& folder);

// Returns the given paths, each labelled as given.
std::vector<MediaFile> GivenFiles(std::span<char* const> paths);

// Show a table case by its label in GoogleTest's messages.
void PrintTo(const MediaFile& file, std::ostream* out);
void PrintTo(const ManifestEntry& entry, std::ostream* out);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_FILES_MEDIA_FILES_H_
