// TTA files rendered through the platform as the module asks for it: the graph of the "TTA
// Splitter" with the audio renderer and the duration, built without libavformat, and nothing of
// the platform left alive afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/media/readers/render_file.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/avformat_loaded.h"

namespace tarvelo::test {
namespace {

class RenderedTta : public PlatformTest {};

TEST_F(RenderedTta, BuildsTheSplittersGraphWithoutLoadingLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  for (const char* name : {"tta/s16_8000_mono.tta", "tta/s24_48000_stereo.tta", "tta/ape_title.tta",
                           "tta/id3v2.tta"}) {
    auto graph = NewGraph(&mediaplatform::RenderPath);
    const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + name;
    EXPECT_EQ(graph->RenderFile(Ascii16(path).c_str(), nullptr), S_OK) << name;
    // The graph enumerates the filters last added first.
    const std::vector<std::u16string> expected = {u"Audio Renderer", u"TTA Splitter",
                                                  u"File Source (Async.)"};
    EXPECT_EQ(FilterNamesOf(*graph.get()), expected) << name;
    LONGLONG duration = 0;
    EXPECT_EQ(graph->GetDuration(&duration), S_OK) << name;
    EXPECT_EQ(duration, 2'000'000) << name;
  }
  EXPECT_FALSE(AvformatLoaded());
}

}  // namespace
}  // namespace tarvelo::test
