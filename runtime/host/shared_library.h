// One loaded shared library (a .so or a .dll), closed when its owner ends.
#ifndef TARVELO_RUNTIME_HOST_SHARED_LIBRARY_H_
#define TARVELO_RUNTIME_HOST_SHARED_LIBRARY_H_

#include <filesystem>
#include <string>

namespace korvid {

// An exported function's address, to be cast to its real type.
using ExportedFunction = void (*)();

// Owns one library loaded into the process.
class SharedLibrary {
 public:
  // Loads the file; raises KORVID:loadFailed with the file and the system's reason.
  explicit SharedLibrary(const std::filesystem::path& file);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Returns the address of an exported function; null when the library has none by that name.
  ExportedFunction FindFunction(const char* name) const;
  // Unloads the library; later calls do nothing.
  void Close() noexcept;
  // Returns the file as given, for messages.
  const std::string& FileText() const noexcept { return fileText_; }

 private:
  std::string fileText_;
  void* handle_;
};

}  // namespace korvid

#endif  // TARVELO_RUNTIME_HOST_SHARED_LIBRARY_H_
