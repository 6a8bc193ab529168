// Finds the media fixtures in their two folders.
#include "tests/support/media_files.h"

#include <algorithm>

namespace testsupport {
namespace {

// Returns true for the files of a fixture folder that are not fixtures themselves.
bool IsFolderNote(const std::filesystem::path& file) {
  return file.filename() == "README.md" || file.extension() == ".sh" || file.extension() == ".py";
}

// Adds the fixtures directly inside folder, labelled with prefix and their file name.
void AddFolder(const std::filesystem::path& folder, const std::string& prefix,
               std::vector<MediaFile>& files) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file() || IsFolderNote(entry.path())) continue;
    files.push_back({entry.path(), prefix + entry.path().filename().string()});
  }
}

}  // namespace

std::vector<MediaFile> FixtureFiles(const std::filesystem::path& folder) {
  std::vector<MediaFile> files;
  AddFolder(folder, "", files);
  AddFolder(folder / "avformat", "avformat/", files);
  std::ranges::sort(files, {}, &MediaFile::label);
  return files;
}

std::vector<MediaFile> GivenFiles(std::span<char* const> paths) {
  std::vector<MediaFile> files;
  for (const char* path : paths) files.push_back({path, path});
  return files;
}

}  // namespace testsupport
