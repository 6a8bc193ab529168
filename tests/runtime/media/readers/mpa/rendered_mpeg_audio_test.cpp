// MPEG audio files rendered through the platform as the module asks for it: the graph of the
// "MPEG-I Stream Splitter" with an audio renderer and the duration, built without libavformat,
// and nothing of the platform left alive afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/media/readers/render_file.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/avformat_loaded.h"

namespace tarvelo::test {
namespace {

class RenderedMpegAudio : public PlatformTest {};

TEST_F(RenderedMpegAudio, BuildsTheSplittersGraphWithoutLoadingLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  const std::vector<std::u16string> filters = {u"Audio Renderer", u"MPEG-I Stream Splitter",
                                               u"File Source (Async.)"};
  // Constant and variable bit rates, with and without a frame count, layers 1 to 3, behind
  // tags and before them.
  const char* const names[] = {
      "mpa/lame_cbr.mp3",         "mpa/lame_cbr_no_info.mp3",    "mpa/lame_vbr_xing.mp3",
      "mpa/lame_vbr_no_xing.mp3", "mpa/ffmpeg_layer2.mp2",       "mpa/layer1.mp1",
      "mpa/lame_mpeg25_8000.mp3", "mpa/ffmpeg_cover_id3v24.mp3", "mpa/ape_and_id3v1_end.mp3",
  };
  for (const char* name : names) {
    auto graph = NewGraph(&mediaplatform::RenderPath);
    const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + name;
    EXPECT_EQ(graph->RenderFile(Ascii16(path).c_str(), nullptr), S_OK) << name;
    // The graph enumerates the filters last added first.
    EXPECT_EQ(FilterNamesOf(*graph.get()), filters) << name;
    LONGLONG duration = 0;
    EXPECT_EQ(graph->GetDuration(&duration), S_OK);
    EXPECT_GT(duration, 0) << name;
  }
  EXPECT_FALSE(AvformatLoaded());
}

}  // namespace
}  // namespace tarvelo::test
