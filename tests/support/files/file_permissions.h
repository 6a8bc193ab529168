// Whether file permissions stop this process, for the tests that need a file it may not read.
#ifndef TARVELO_TESTS_SUPPORT_FILES_FILE_PERMISSIONS_H_
#define TARVELO_TESTS_SUPPORT_FILES_FILE_PERMISSIONS_H_

#include <filesystem>
#include <fstream>

namespace tarvelo::test {

// Why such a test skips in a process that reads every file.
inline constexpr char kReadsEveryFile[] =
    "this process reads files whatever their permissions (the superuser); CTest runs the test "
    "again without that privilege";

// Returns true when this process opens the file for reading although its permissions forbid
// it, as the superuser does.
inline bool ReadsDespitePermissions(const std::filesystem::path& file) {
  return std::ifstream(file).is_open();
}

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_FILES_FILE_PERMISSIONS_H_
