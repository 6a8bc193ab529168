#include "runtime/media/readers/avformat_library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace mediaplatform {
namespace {

// What the system loader's messages say when memory or address space ran short ("cannot
// allocate memory", "failed to map segment from shared object", "cannot map zero-fill pages").
constexpr std::string_view kMemoryWords[] = {"allocate", "memory", "map segment", "map zero"};

// Returns the path of the reader's library, beside this one; empty when it cannot be told.
std::string LibraryBesideThisOne() {
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&ReadAvformatLayout), &self) == 0 || !self.dli_fname)
    return {};
  return (std::filesystem::path(self.dli_fname).parent_path() / kAvformatLibraryName).string();
}

// Returns the loaded reader, loading it when no call has yet; a failure is not kept, so that
// a shortage of memory costs one probe and not the rest of the session. Once loaded, the
// library stays, as the platform keeps a filter's library once it has loaded it.
HRESULT LoadedReader(ReadAvformatLayoutFunction* reader) {
  static std::atomic<ReadAvformatLayoutFunction> loaded{nullptr};
  static std::mutex loading;
  *reader = loaded.load(std::memory_order_acquire);
  if (*reader) return S_OK;
  const std::lock_guard lock(loading);
  *reader = loaded.load(std::memory_order_relaxed);
  if (*reader) return S_OK;
  const HRESULT hr = LoadAvformatLibrary(LibraryBesideThisOne(), reader);
  if (SUCCEEDED(hr)) loaded.store(*reader, std::memory_order_release);
  return hr;
}

// Returns whether the loader's message tells of a shortage of memory or of address space; it
// keeps no error code of its own, and an allocation or a mapping that failed is all it says.
bool LoaderRanShortOfMemory(const char* message) {
  if (!message) return false;
  std::string text(message);
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::ranges::any_of(
      kMemoryWords, [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

// Returns the status of a resource that the system refused the loader, from the error number
// that the load left and from opening the file as the loader tried to: too many open files,
// or no memory; S_OK when neither tells of one. The loader's message names no error number.
HRESULT ResourceRefused(const std::string& file, int loadError) {
  int error = loadError;
  if (error != EMFILE && error != ENFILE && error != ENOMEM) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
      close(descriptor);
      return S_OK;
    }
    error = errno;
  }
  switch (error) {
    case EMFILE:
    case ENFILE:
      return HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES);
    case ENOMEM:
      return E_OUTOFMEMORY;
    default:
      return S_OK;
  }
}

}  // namespace

HRESULT LoadAvformatLibrary(const std::string& file, ReadAvformatLayoutFunction* reader) {
  const HRESULT notFound = HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
  if (file.empty()) return notFound;
  errno = 0;
  // Bound lazily: a probe calls a few of the library's imports, and binding all of them on
  // loading would cost each command a lookup through every loaded library per import. The
  // library is linked with every symbol defined, so no binding fails later.
  void* library = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!library) {
    const int loadError = errno;
    const char* message = dlerror();
    if (HRESULT refused = ResourceRefused(file, loadError); FAILED(refused)) return refused;
    return LoaderRanShortOfMemory(message) ? E_OUTOFMEMORY : notFound;
  }
  auto* entry =
      reinterpret_cast<ReadAvformatLayoutFunction>(dlsym(library, kReadAvformatLayoutSymbol));
  if (!entry) {
    dlclose(library);
    return notFound;
  }
  *reader = entry;
  return S_OK;
}

HRESULT ReadAvformatLayout(const FileByteSource& file, ContainerLayout& layout) {
  ReadAvformatLayoutFunction reader = nullptr;
  if (HRESULT hr = LoadedReader(&reader); FAILED(hr)) return hr;
  return reader(file.Descriptor(), &layout);
}

}  // namespace mediaplatform
