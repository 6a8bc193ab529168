// RenderFile on real paths: what a missing path, a directory, an unreadable file and a file
// that holds no media give, and how the module's backslashes reach the file system.
#include "runtime/media/readers/render_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/media/readers/common/file_byte_source.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/files/file_permissions.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

class RenderRealFile : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    char pattern[] = "/tmp/mediaplatform-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::ofstream(folder_ + "/notes.txt") << "These are notes, not media.";
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    PlatformTest::TearDown();
  }

  // Renders path in a graph manager of its own, made as the module makes it, and returns the
  // status; the graph keeps no filter.
  static HRESULT Render(const std::u16string& path) {
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                               &object),
              S_OK);
    auto graph = Ref<IGraphBuilder>::Adopt(static_cast<IGraphBuilder*>(object));
    const HRESULT hr = graph->RenderFile(path.c_str(), nullptr);
    EXPECT_TRUE(FiltersOf(*graph.get()).empty());
    return hr;
  }

  std::string folder_;
};

TEST_F(RenderRealFile, AMissingPathIsNotFound) {
  EXPECT_EQ(Render(Ascii16(folder_ + "/missing.avi")), VFW_E_NOT_FOUND);
  EXPECT_EQ(Render(Ascii16(folder_ + "/missing/clip.avi")), VFW_E_NOT_FOUND);
  EXPECT_EQ(Render(u""), VFW_E_NOT_FOUND);
}

TEST_F(RenderRealFile, AFolderIsDenied) {
  EXPECT_EQ(Render(Ascii16(folder_)), E_ACCESSDENIED);
  EXPECT_EQ(Render(Ascii16(folder_ + "/")), E_ACCESSDENIED);
  EXPECT_EQ(Render(Ascii16(folder_ + "\\")), E_ACCESSDENIED);  // the module's join of an empty name
}

TEST_F(RenderRealFile, AFileWithoutMediaIsUnsupported) {
  EXPECT_EQ(Render(Ascii16(folder_ + "/notes.txt")), VFW_E_UNSUPPORTED_STREAM);
}

TEST_F(RenderRealFile, TurnsBackslashesIntoFolderSeparators) {
  const std::u16string joined = Ascii16(folder_ + "\\notes.txt");
  EXPECT_EQ(Render(joined), VFW_E_UNSUPPORTED_STREAM);  // found, so the separator was turned
  EXPECT_EQ(LastRenderedPath(), folder_ + "\\notes.txt");
}

TEST_F(RenderRealFile, AFileThatMayNotBeReadIsDenied) {
  const std::string path = folder_ + "/locked.avi";
  std::ofstream(path) << "RIFF";
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  if (ReadsDespitePermissions(path)) GTEST_SKIP() << kReadsEveryFile;
  EXPECT_EQ(Render(Ascii16(path)), E_ACCESSDENIED);
}

TEST_F(RenderRealFile, RefusesANullPathAndUnpairedSurrogates) {
  auto graph = NewGraph(&mp::RenderPath);
  EXPECT_EQ(graph->RenderFile(nullptr, nullptr), E_POINTER);
  const char16_t unpaired[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(graph->RenderFile(unpaired, nullptr), HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION));
}

TEST_F(RenderRealFile, PassesNonAsciiNamesOnAsUtf8) {
  const std::string name = folder_ + "/m\xC3\xBCsik.txt";
  std::ofstream(name) << "not media";
  const std::u16string wide = Ascii16(folder_ + "/m") + u"\u00FCsik.txt";
  EXPECT_EQ(Render(wide), VFW_E_UNSUPPORTED_STREAM);
  EXPECT_EQ(LastRenderedPath(), name);
}

TEST_F(RenderRealFile, ReadsTheBytesOfAnOpenedFile) {
  mp::FileByteSource file;
  ASSERT_EQ(file.Open(folder_ + "/notes.txt"), S_OK);
  EXPECT_EQ(file.Size(), 27u);
  char word[5] = {};
  EXPECT_TRUE(file.Read(6, word, 3));
  EXPECT_STREQ(word, "are");
  EXPECT_TRUE(file.Read(23, word, 4));
  EXPECT_FALSE(file.Read(24, word, 4));  // one byte short
  EXPECT_FALSE(file.Read(1000, word, 1));
}

}  // namespace
}  // namespace tarvelo::test
