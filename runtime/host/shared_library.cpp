// Loading and unloading libraries with the system's own loader.
#include "runtime/host/shared_library.h"

#include <string_view>

#include "runtime/host/host_error.h"

#if defined(_WIN32)
#include "platform/windows_base.h"
#else
#include <dlfcn.h>
#endif

namespace korvid {
namespace {

// Returns a path as UTF-8 text, whatever the system's own encoding of paths.
std::string PathText(const std::filesystem::path& file) {
  const std::u8string text = file.u8string();
  return std::string(text.begin(), text.end());
}

#if defined(_WIN32)
// Returns the system's text for the calling thread's last error, without the trailing line break.
std::string LastErrorText() {
  const DWORD code = GetLastError();
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = length ? std::string(buffer, length) : "system error " + std::to_string(code);
  LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}
#endif

}  // namespace

// Nothing that may raise runs once the library is loaded: a constructor that raises leaves no
// owner to unload it.
SharedLibrary::SharedLibrary(const std::filesystem::path& file) : fileText_(PathText(file)) {
#if defined(_WIN32)
  handle_ = LoadLibraryW(file.c_str());
  if (handle_) return;
  const std::string reason = LastErrorText();
#else
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_) return;
  const char* failure = dlerror();
  std::string_view reason = failure ? failure : "";
  // The system's reason often starts with the file name, which the message gives already.
  if (reason.starts_with(fileText_) && reason.substr(fileText_.size()).starts_with(": ")) {
    reason.remove_prefix(fileText_.size() + 2);
  }
#endif
  throw HostError("KORVID:loadFailed",
                  "Could not load the module \"" + fileText_ + "\": " + std::string(reason) + ".");
}

SharedLibrary::~SharedLibrary() { Close(); }

ExportedFunction SharedLibrary::FindFunction(const char* name) const {
  if (!handle_) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<ExportedFunction>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
  return reinterpret_cast<ExportedFunction>(dlsym(handle_, name));
#endif
}

void SharedLibrary::Close() noexcept {
  if (!handle_) return;
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
  handle_ = nullptr;
}

}  // namespace korvid
