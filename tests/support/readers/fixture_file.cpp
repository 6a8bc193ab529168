// Loads and lists the media files committed under tests/data.
#include "tests/support/readers/fixture_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarvelo::test {

// A file that does not open fails the test without stopping it, and the caller gets an empty
// vector.
std::vector<BYTE> LoadFixture(const std::string& name) {
  const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + name;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << "cannot open " << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string TestNameOfFixture(std::string name) {
  // GoogleTest wants parameter names of letters, digits and underscores: "a/b-1.mp4" becomes
  // "a_b_1_mp4". Names that differ only in punctuation become equal. The cast is needed because
  // isalnum is undefined for negative characters.
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

// Looks only directly inside each folder and compares extensions exactly, with their dot and case.
// Names follow the order of folders, but within a folder the order is the file system's.
std::vector<std::string> FixturesWithExtensions(const std::vector<std::string>& folders,
                                                const std::vector<std::string>& extensions) {
  std::vector<std::string> names;
  for (const std::string& folder : folders) {
    const std::filesystem::path directory = std::string(TARVELO_TEST_DATA_DIR) + "/" + folder;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      if (std::ranges::find(extensions, entry.path().extension().string()) != extensions.end())
        names.push_back(folder + "/" + entry.path().filename().string());
    }
  }
  return names;
}

std::vector<std::string> AllFixtures() {
  // Everything not listed here counts as media, so a new kind of helper file under the data folder
  // must be added.
  const std::vector<std::string> notMedia = {".sh", ".py", ".md", ".json"};
  const std::filesystem::path top = TARVELO_TEST_DATA_DIR;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
    if (entry.is_regular_file() &&
        std::ranges::find(notMedia, entry.path().extension().string()) == notMedia.end())
      names.push_back(entry.path().lexically_relative(top).generic_string());
  }
  // Directory iteration has no specified order; sorting makes the list the same on every run.
  std::ranges::sort(names);
  return names;
}

}  // namespace tarvelo::test
