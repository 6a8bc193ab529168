#include "runtime/media/readers/avformat_reader.h"

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>

namespace mediaplatform {
namespace {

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

}  // namespace

HRESULT LoadAvformatLibrary(const std::string& file, ReadAvformatLayoutFunction* reader) {
  const HRESULT notFound = HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
  if (file.empty()) return notFound;
  errno = 0;
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return errno == ENOMEM ? E_OUTOFMEMORY : notFound;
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
