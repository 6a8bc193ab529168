// A fresh folder under the system's temporary folder, removed with everything in it.
#ifndef TARVELO_TESTS_SUPPORT_FILES_SCRATCH_FOLDER_H_
#define TARVELO_TESTS_SUPPORT_FILES_SCRATCH_FOLDER_H_

#include <filesystem>
#include <span>

namespace tarvelo::test {

// Owns a folder that no other process uses; its files are written at test time.
class ScratchFolder {
 public:
  // Creates the folder; throws std::filesystem::filesystem_error when it cannot.
  ScratchFolder();
  // Removes the folder and everything in it.
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }
  // Writes the bytes as the named file in the folder, replacing any earlier one; throws
  // std::filesystem::filesystem_error when it cannot.
  std::filesystem::path Write(const std::filesystem::path& name,
                              std::span<const unsigned char> bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_FILES_SCRATCH_FOLDER_H_
