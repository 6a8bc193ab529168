// Matroska and WebM files rendered through the platform as the module asks for it: the graph
// of the "Matroska Splitter" with a renderer for each stream and the duration, built without
// libavformat, and nothing of the platform left alive afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/media/readers/render_file.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/avformat_loaded.h"

namespace tarvelo::test {
namespace {

class RenderedMatroska : public PlatformTest {};

TEST_F(RenderedMatroska, BuildsTheSplittersGraphWithoutLoadingLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  struct Row {
    const char* name;
    HRESULT status;  // VFW_S_PARTIAL_RENDER where a subtitle stream stays unconnected
    std::vector<std::u16string> filters;
  };
  const std::vector<std::u16string> audioAndVideo = {u"Audio Renderer", u"Video Renderer",
                                                     u"Matroska Splitter", u"File Source (Async.)"};
  const Row rows[] = {
      {"avformat/h264_mp3.mkv", S_OK, audioAndVideo},
      {"avformat/vp9_opus.webm", S_OK, audioAndVideo},
      {"avformat/wmv2_wmav2.mkv", S_OK, audioAndVideo},
      {"avformat/hevc_subtitles.mkv",
       VFW_S_PARTIAL_RENDER,
       {u"Video Renderer", u"Matroska Splitter", u"File Source (Async.)"}},
  };
  for (const Row& row : rows) {
    auto graph = NewGraph(&mediaplatform::RenderPath);
    const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + row.name;
    EXPECT_EQ(graph->RenderFile(Ascii16(path).c_str(), nullptr), row.status) << row.name;
    // The graph enumerates the filters last added first.
    EXPECT_EQ(FilterNamesOf(*graph.get()), row.filters) << row.name;
    LONGLONG duration = 0;
    EXPECT_EQ(graph->GetDuration(&duration), S_OK);
    EXPECT_GT(duration, 0) << row.name;
  }
  EXPECT_FALSE(AvformatLoaded());
}

}  // namespace
}  // namespace tarvelo::test
