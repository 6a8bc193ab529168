// Ogg files rendered through the platform as the module asks for it: the graph of the "Ogg
// Splitter" with a renderer for each stream and the duration, built without libavformat, and
// nothing of the platform left alive afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/runtime/media/readers/rendered_fixture.h"
#include "tests/support/readers/avformat_loaded.h"

namespace tarvelo::test {
namespace {

class RenderedOgg : public PlatformTest {};

TEST_F(RenderedOgg, BuildsTheSplittersGraphWithoutLoadingLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  const std::vector<std::u16string> audio = {u"Audio Renderer", u"Ogg Splitter",
                                             u"File Source (Async.)"};
  const std::vector<std::u16string> audioAndVideo = {u"Audio Renderer", u"Video Renderer",
                                                     u"Ogg Splitter", u"File Source (Async.)"};
  const RenderedFixture rows[] = {
      {"ogg/oggenc_stereo.ogg", S_OK, audio},
      {"ogg/opusenc_5_1.opus", S_OK, audio},
      {"ogg/flac_tool.oga", S_OK, audio},
      {"ogg/speexenc_nb.spx", S_OK, audio},
      {"avformat/theora_vorbis.ogg", S_OK, audioAndVideo},
      // The Skeleton stream stays unconnected.
      {"ogg/gst_skeleton.ogv", VFW_S_PARTIAL_RENDER, audioAndVideo},
  };
  for (const RenderedFixture& row : rows) ExpectRenderedFixture(row);
  EXPECT_FALSE(AvformatLoaded());
}

}  // namespace
}  // namespace tarvelo::test
