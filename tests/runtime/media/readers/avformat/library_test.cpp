// The platform finds the reader by the library's file name and the entry point's symbol name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "runtime/media/readers/avformat/avformat_layout.h"

namespace tarvelo::test {
namespace {

TEST(AvformatLibrary, IsFoundByItsNamesAsThePlatformLoadsIt) {
  // The test links the library, so dlopen finds the copy that is already loaded.
  void* library = dlopen(mediaplatform::kAvformatLibraryName, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto read = reinterpret_cast<mediaplatform::ReadAvformatLayoutFunction>(
      dlsym(library, mediaplatform::kReadAvformatLayoutSymbol));
  EXPECT_EQ(read, &MediaplatformReadAvformatLayout);
  EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
}  // namespace tarvelo::test
