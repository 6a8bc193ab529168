#include "tests/hostile/fixture_files.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace hostile {
namespace {

// Adds the regular files of the folder whose extension passes the filter.
template <typename Filter>
void AddFiles(const std::filesystem::path& folder, Filter keep,
              std::vector<std::filesystem::path>& files) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && keep(entry.path().extension())) files.push_back(entry.path());
  }
}

}  // namespace

std::vector<std::filesystem::path> MediaFixtures(const std::filesystem::path& dataFolder) {
  std::vector<std::filesystem::path> files;
  AddFiles(
      dataFolder, [](const auto& ext) { return ext == ".avi" || ext == ".wav"; }, files);
  AddFiles(
      dataFolder / "avformat", [](const auto& ext) { return ext != ".sh" && ext != ".md"; }, files);
  std::ranges::sort(files);
  return files;
}

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::vector<unsigned char> bytes(stream ? std::filesystem::file_size(file) : 0);
  if (!stream || !stream.read(reinterpret_cast<char*>(bytes.data()),
                              static_cast<std::streamsize>(bytes.size()))) {
    throw std::filesystem::filesystem_error("Could not read a fixture", file,
                                            std::error_code(errno, std::generic_category()));
  }
  return bytes;
}

}  // namespace hostile
