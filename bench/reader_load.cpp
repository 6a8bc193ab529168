// reader_load: the time one process takes to load the libavformat reader's library and find
// its entry point, as the platform does on its first non-RIFF file. Prints microseconds on
// standard output; the library is the one built beside this program, or the path given.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  const char* library = argc > 1 ? argv[1] : TARVELO_AVFORMAT_READER_PATH;
  const auto start = std::chrono::steady_clock::now();
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  void* entry = handle != nullptr ? dlsym(handle, "MediaplatformReadAvformatLayout") : nullptr;
  const auto end = std::chrono::steady_clock::now();
  if (entry == nullptr) {
    std::fprintf(stderr, "reader_load: %s\n", dlerror());
    return 1;
  }
  std::printf("%.1f\n", std::chrono::duration<double, std::micro>(end - start).count());
  return 0;
}
