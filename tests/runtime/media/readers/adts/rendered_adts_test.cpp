// ADTS AAC files rendered through the platform as the module asks for it: the graph of the
// "AAC Splitter" with the audio renderer and the duration, built without libavformat, and
// nothing of the platform left alive afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/media/readers/render_file.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/avformat_loaded.h"

namespace tarvelo::test {
namespace {

class RenderedAdts : public PlatformTest {};

// The path of a fixture, as the platform is given it.
std::u16string PathOf(const std::string& name) {
  return Ascii16(std::string(TARVELO_TEST_DATA_DIR) + "/" + name);
}

TEST_F(RenderedAdts, BuildsTheSplittersGraphWithoutLoadingLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  // The graph enumerates the filters last added first.
  const std::vector<std::u16string> filters = {u"Audio Renderer", u"AAC Splitter",
                                               u"File Source (Async.)"};
  for (const char* name :
       {"adts/cbr_stereo_44100.aac", "adts/cbr_51_48000.aac", "adts/voaacenc_mono_48000.aac",
        "adts/id3_cover.aac", "adts/cbr_mono_32000_long.aac", "adts/loud_start_stereo_44100.aac",
        "avformat/aac_vbr.aac"}) {
    SCOPED_TRACE(name);
    auto graph = NewGraph(&mediaplatform::RenderPath);
    ASSERT_EQ(graph->RenderFile(PathOf(name).c_str(), nullptr), S_OK);
    LONGLONG duration = 0;
    EXPECT_EQ(graph->GetDuration(&duration), S_OK);
    EXPECT_GT(duration, 0);
    EXPECT_EQ(FilterNamesOf(*graph.get()), filters);
  }
  EXPECT_FALSE(AvformatLoaded());

  // A file on whose first frames libavformat's probe might choose another demuxer, which
  // libavformat alone reads, loads it.
  auto graph = NewGraph(&mediaplatform::RenderPath);
  EXPECT_EQ(graph->RenderFile(PathOf("adts/id3_4k.aac").c_str(), nullptr), S_OK);
  EXPECT_TRUE(AvformatLoaded());
}

}  // namespace
}  // namespace tarvelo::test
