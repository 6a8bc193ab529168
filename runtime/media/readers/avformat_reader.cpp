#include "runtime/media/readers/avformat_reader.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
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

}  // namespace

HRESULT LoadAvformatLibrary(const std::string& file, ReadAvformatLayoutFunction* reader) {
  const HRESULT notFound = HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
  if (file.empty()) return notFound;
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return LoaderRanShortOfMemory(dlerror()) ? E_OUTOFMEMORY : notFound;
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
