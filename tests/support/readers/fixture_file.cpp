// Loads the media files committed under tests/data.
#include "tests/support/readers/fixture_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarvelo::test {

std::vector<BYTE> LoadFixture(const std::string& name) {
  const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + name;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << "cannot open " << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FixturesWithExtensions(std::initializer_list<const char*> folders,
                                                std::initializer_list<const char*> extensions) {
  std::vector<std::string> names;
  for (const char* folder : folders) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TARVELO_TEST_DATA_DIR) + "/" + folder)) {
      const std::string extension = entry.path().extension().string();
      if (std::ranges::none_of(extensions, [&](const char* e) { return extension == e; })) continue;
      names.push_back(std::string(folder) + "/" + entry.path().filename().string());
    }
  }
  return names;
}

std::string FixtureTestName(std::string name) {
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

}  // namespace tarvelo::test
