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

TEST_F(RenderedAdts, BuildsTheSplittersGraphWithoutLoadingLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  const char* const names[] = {"adts/cbr_stereo_44100.aac",    "adts/cbr_51_48000.aac",
                               "adts/voaacenc_mono_48000.aac", "adts/id3_cover.aac",
                               "adts/cbr_mono_32000_long.aac", "avformat/aac_vbr.aac"};
  for (const char* name : names) {
    auto graph = NewGraph(&mediaplatform::RenderPath);
    const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + name;
    EXPECT_EQ(graph->RenderFile(Ascii16(path).c_str(), nullptr), S_OK) << name;
    // The graph enumerates the filters last added first.
    const std::vector<std::u16string> expected = {u"Audio Renderer", u"AAC Splitter",
                                                  u"File Source (Async.)"};
    EXPECT_EQ(FilterNamesOf(*graph.get()), expected) << name;
    LONGLONG duration = 0;
    EXPECT_EQ(graph->GetDuration(&duration), S_OK);
    EXPECT_GT(duration, 0) << name;
  }
  EXPECT_FALSE(AvformatLoaded());

  // A file whose first frame codes sound, which libavformat alone reads, loads it.
  auto graph = NewGraph(&mediaplatform::RenderPath);
  const std::string loud = std::string(TARVELO_TEST_DATA_DIR) + "/adts/loud_start_stereo_44100.aac";
  EXPECT_EQ(graph->RenderFile(Ascii16(loud).c_str(), nullptr), S_OK);
  EXPECT_TRUE(AvformatLoaded());
}

}  // namespace
}  // namespace tarvelo::test
