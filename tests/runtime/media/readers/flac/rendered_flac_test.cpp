// FLAC files rendered through the platform as the module asks for it: the graph of the "FLAC
// Parser" with the audio renderer and the duration, built without libavformat, and nothing of
// the platform left alive afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/media/readers/render_file.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/avformat_loaded.h"

namespace tarvelo::test {
namespace {

class RenderedFlac : public PlatformTest {};

TEST_F(RenderedFlac, BuildsTheParsersGraphWithoutLoadingLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  for (const char* name :
       {"avformat/tone.flac", "flac/s16_48000_6ch.flac", "flac/s24_96000_mono.flac",
        "flac/picture.flac", "flac/id3v2.flac", "flac/no_frames.flac"}) {
    auto graph = NewGraph(&mediaplatform::RenderPath);
    const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + name;
    EXPECT_EQ(graph->RenderFile(Ascii16(path).c_str(), nullptr), S_OK) << name;
    // The graph enumerates the filters last added first.
    const std::vector<std::u16string> expected = {u"Audio Renderer", u"FLAC Parser",
                                                  u"File Source (Async.)"};
    EXPECT_EQ(FilterNamesOf(*graph.get()), expected) << name;
    LONGLONG duration = 0;
    EXPECT_EQ(graph->GetDuration(&duration), S_OK) << name;
    EXPECT_GT(duration, 0) << name;
  }
  EXPECT_FALSE(AvformatLoaded());
}

}  // namespace
}  // namespace tarvelo::test
