// Asks the dynamic loader for the libavformat reader's library without loading it.
#include "tests/support/readers/avformat_loaded.h"

#include <dlfcn.h>

#include "runtime/media/readers/avformat/avformat_layout.h"

namespace tarvelo::test {

bool AvformatLoaded() {
  void* library = dlopen(mediaplatform::kAvformatLibraryName, RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

}  // namespace tarvelo::test
