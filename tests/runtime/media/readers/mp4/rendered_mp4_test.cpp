// MP4 files rendered through the platform as the module asks for it: the graph of the "MP4
// Splitter" with a renderer for each stream and the duration, built without libavformat, and
// nothing of the platform left alive afterwards.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "tests/runtime/media/platform_test.h"

namespace {

using platformtest::Ascii16;
using platformtest::FilterNamesOf;
using platformtest::NewGraph;

class RenderedMp4 : public platformtest::PlatformTest {};

// Whether the libavformat reader's library is loaded in this process.
bool AvformatLoaded() {
  void* library = dlopen(mediaplatform::kAvformatLibraryName, RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

TEST_F(RenderedMp4, BuildsTheSplittersGraphWithoutLoadingLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  for (const char* name : {"avformat/h264_aac.mp4", "mp4/moov_first.mp4", "mp4/mjpeg_twos.mov"}) {
    auto graph = NewGraph();
    const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + name;
    EXPECT_EQ(graph->RenderFile(Ascii16(path).c_str(), nullptr), S_OK) << name;
    // The graph enumerates the filters last added first.
    const std::vector<std::u16string> expected = {u"Audio Renderer", u"Video Renderer",
                                                  u"MP4 Splitter", u"File Source (Async.)"};
    EXPECT_EQ(FilterNamesOf(*graph.get()), expected) << name;
    LONGLONG duration = 0;
    EXPECT_EQ(graph->GetDuration(&duration), S_OK);
    EXPECT_GT(duration, 0) << name;
  }
  EXPECT_FALSE(AvformatLoaded());

  // The check sees the library once a file that only libavformat reads has loaded it.
  auto graph = NewGraph();
  const std::string matroska = std::string(TARVELO_TEST_DATA_DIR) + "/avformat/h264_mp3.mkv";
  EXPECT_EQ(graph->RenderFile(Ascii16(matroska).c_str(), nullptr), S_OK);
  EXPECT_TRUE(AvformatLoaded());
}

}  // namespace
