// Loads the media files committed under tests/data.
#include "tests/support/readers/fixture_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace tarvelo::test {

std::vector<BYTE> LoadFixture(const std::string& name) {
  const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + name;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << "cannot open " << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace tarvelo::test
