// Matroska and WebM files rendered through the platform as the module asks for it: the graph
// of the "Matroska Splitter" with a renderer for each stream and the duration, built without
// libavformat, and nothing of the platform left alive afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/runtime/media/readers/rendered_fixture.h"
#include "tests/support/readers/avformat_loaded.h"

namespace tarvelo::test {
namespace {

class RenderedMatroska : public PlatformTest {};

TEST_F(RenderedMatroska, BuildsTheSplittersGraphWithoutLoadingLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  const std::vector<std::u16string> audioAndVideo = {u"Audio Renderer", u"Video Renderer",
                                                     u"Matroska Splitter", u"File Source (Async.)"};
  // VFW_S_PARTIAL_RENDER where a subtitle stream stays unconnected.
  const RenderedFixture rows[] = {
      {"avformat/h264_mp3.mkv", S_OK, audioAndVideo},
      {"avformat/vp9_opus.webm", S_OK, audioAndVideo},
      {"avformat/wmv2_wmav2.mkv", S_OK, audioAndVideo},
      {"avformat/hevc_subtitles.mkv",
       VFW_S_PARTIAL_RENDER,
       {u"Video Renderer", u"Matroska Splitter", u"File Source (Async.)"}},
  };
  for (const RenderedFixture& row : rows) ExpectRenderedFixture(row);
  EXPECT_FALSE(AvformatLoaded());
}

}  // namespace
}  // namespace tarvelo::test
