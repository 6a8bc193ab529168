#include "runtime/media/readers/avformat_reader.h"

#include <dlfcn.h>

#include <filesystem>

#include "runtime/media/readers/avformat/avformat_layout.h"

namespace mediaplatform {
namespace {

// Loads the reader's library from the folder of this library, once; it stays loaded, as the
// platform keeps a filter's library once it has loaded it.
ReadAvformatLayoutFunction LoadReader() {
  static const ReadAvformatLayoutFunction reader = [] {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&ReadAvformatLayout), &self) == 0 || !self.dli_fname)
      return ReadAvformatLayoutFunction{};
    const auto file = std::filesystem::path(self.dli_fname).parent_path() / kAvformatLibraryName;
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return ReadAvformatLayoutFunction{};
    return reinterpret_cast<ReadAvformatLayoutFunction>(dlsym(library, kReadAvformatLayoutSymbol));
  }();
  return reader;
}

}  // namespace

HRESULT ReadAvformatLayout(const std::string& utf8Path, ContainerLayout& layout) {
  const ReadAvformatLayoutFunction reader = LoadReader();
  if (!reader) return VFW_E_UNSUPPORTED_STREAM;
  return reader(utf8Path.c_str(), &layout);
}

}  // namespace mediaplatform
