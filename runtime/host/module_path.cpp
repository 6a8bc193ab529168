// The default module, found from the running program's own file.
#include "runtime/host/module_path.h"

#include <string>

#if defined(_WIN32)
#include "platform/windows_base.h"
#endif

namespace korvid {
namespace {

// Returns the file of the running program.
std::filesystem::path ProgramFile() {
#if defined(_WIN32)
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) return std::filesystem::path(buffer.substr(0, length));
    buffer.resize(buffer.size() * 2);
  }
#else
  return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

}  // namespace

std::filesystem::path DefaultModulePath() {
  const std::filesystem::path folder = ProgramFile().parent_path();
#if defined(_WIN32)
  return folder / "tarvelo.dll";
#else
  return (folder / ".." / "lib" / "tarvelo.so").lexically_normal();
#endif
}

}  // namespace korvid
