// AIFF, AIFF-C and CAF files rendered through the platform as the module asks for it: the
// graph of the "AIFF Splitter" or the "CAF Splitter" with the audio renderer and the duration,
// built without libavformat, and nothing of the platform left alive afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/media/readers/render_file.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/avformat_loaded.h"

namespace tarvelo::test {
namespace {

class RenderedIff : public PlatformTest {};

TEST_F(RenderedIff, BuildsTheSplittersGraphWithoutLoadingLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  struct Row {
    const char* name;
    const char16_t* splitter;
  };
  const Row rows[] = {
      {"avformat/pcm_s16be.aiff", u"AIFF Splitter"}, {"avformat/gsm.aifc", u"AIFF Splitter"},
      {"iff/sndfile_ima4.aifc", u"AIFF Splitter"},   {"iff/s16_96000_6ch.aiff", u"AIFF Splitter"},
      {"avformat/pcm_s16be.caf", u"CAF Splitter"},   {"iff/f32le.caf", u"CAF Splitter"},
      {"iff/ulaw_stereo.caf", u"CAF Splitter"},      {"iff/alac.caf", u"CAF Splitter"},
  };
  for (const Row& row : rows) {
    auto graph = NewGraph(&mediaplatform::RenderPath);
    const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + row.name;
    EXPECT_EQ(graph->RenderFile(Ascii16(path).c_str(), nullptr), S_OK) << row.name;
    // The graph enumerates the filters last added first.
    const std::vector<std::u16string> expected = {u"Audio Renderer", row.splitter,
                                                  u"File Source (Async.)"};
    EXPECT_EQ(FilterNamesOf(*graph.get()), expected) << row.name;
    LONGLONG duration = 0;
    EXPECT_EQ(graph->GetDuration(&duration), S_OK);
    EXPECT_GT(duration, 0) << row.name;
  }
  EXPECT_FALSE(AvformatLoaded());

  // The check sees the library once a file of the IFF family that only libavformat reads has
  // loaded it.
  auto graph = NewGraph(&mediaplatform::RenderPath);
  const std::string voice = std::string(TARVELO_TEST_DATA_DIR) + "/avformat/tone.8svx";
  EXPECT_EQ(graph->RenderFile(Ascii16(voice).c_str(), nullptr), S_OK);
  EXPECT_TRUE(AvformatLoaded());
}

}  // namespace
}  // namespace tarvelo::test
