// MP4 files rendered through the platform as the module asks for it: the graph of the "MP4
// Splitter" with a renderer for each stream and the duration, built without libavformat, and
// nothing of the platform left alive afterwards.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/media/readers/render_file.h"
#include "tests/runtime/media/platform_test.h"
#include "tests/support/readers/avformat_loaded.h"
#include "tests/support/readers/box_builder.h"

namespace tarvelo::test {
namespace {

class RenderedMp4 : public PlatformTest {};

TEST_F(RenderedMp4, BuildsTheSplittersGraphWithoutLoadingLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  for (const char* name : {"avformat/h264_aac.mp4", "mp4/moov_first.mp4", "mp4/mjpeg_twos.mov"}) {
    auto graph = NewGraph(&mediaplatform::RenderPath);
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
  auto graph = NewGraph(&mediaplatform::RenderPath);
  const std::string flv = std::string(TARVELO_TEST_DATA_DIR) + "/avformat/flv1_mp3.flv";
  EXPECT_EQ(graph->RenderFile(Ascii16(flv).c_str(), nullptr), S_OK);
  EXPECT_TRUE(AvformatLoaded());
}

// A file of the given bytes in the test's temporary folder, removed at the end.
class FileOnDisk {
 public:
  FileOnDisk(const std::string& name, const Bytes& bytes)
      : path_(std::filesystem::path(testing::TempDir()) / name) {
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  FileOnDisk(const FileOnDisk&) = delete;
  FileOnDisk& operator=(const FileOnDisk&) = delete;
  ~FileOnDisk() { std::filesystem::remove(path_); }
  std::u16string Path() const { return Ascii16(path_.string()); }

 private:
  std::filesystem::path path_;
};

Bytes MovieOf(const Bytes& header, const std::vector<Bytes>& tracks) {
  Bytes body = header;
  for (const Bytes& track : tracks) body = Join({body, track});
  return Join({FileType(), Box("moov", body)});
}

// The MP4 reader describes any number of tracks within its budget of boxes, without libavformat.
TEST_F(RenderedMp4, GivesARendererForEveryTrackOfMany) {
  ASSERT_FALSE(AvformatLoaded());
  for (const std::size_t tracks : {101, 300}) {
    const FileOnDisk file("tracks.mp4",
                          MovieOf(MovieHeader(1000, 200),
                                  std::vector<Bytes>(tracks, Track("soun", SowtEntry(2, 8000)))));
    auto graph = NewGraph(&mediaplatform::RenderPath);
    ASSERT_EQ(graph->RenderFile(file.Path().c_str(), nullptr), S_OK) << tracks;
    const std::vector<std::u16string> names = FilterNamesOf(*graph.get());
    ASSERT_EQ(names.size(), tracks + 2);
    EXPECT_EQ(names[tracks], u"MP4 Splitter");
    // The graph tells filters of one name apart by a number after it.
    EXPECT_EQ(
        std::ranges::count_if(
            names, [](const std::u16string& name) { return name.starts_with(u"Audio Renderer"); }),
        static_cast<std::ptrdiff_t>(tracks));
    LONGLONG duration = 0;
    EXPECT_EQ(graph->GetDuration(&duration), S_OK);
    EXPECT_EQ(duration, 2'000'000);
  }
  EXPECT_FALSE(AvformatLoaded());
}

// A film whose one track claims 89 million samples of a constant size in a few hundred bytes:
// the platform answers it from the track's sample entry where the MP4 reader knows the entry,
// and refuses it otherwise, without libavformat, which would index every sample.
TEST_F(RenderedMp4, ClaimsOfMillionsOfSamplesAreAnsweredWithoutLibavformat) {
  ASSERT_FALSE(AvformatLoaded());
  constexpr std::uint32_t kSamples = 89'000'000;
  const Bytes tables = Join({ConstantSizes(kSamples), OneChunk(kSamples)});
  struct Row {
    const char* name;
    Bytes entry;
    HRESULT status;
    std::vector<std::u16string> filters;
  };
  const Row rows[] = {{"mp4v",
                       VisualEntry("mp4v", 32, 24, {}),
                       S_OK,
                       {u"Video Renderer", u"MP4 Splitter", u"File Source (Async.)"}},
                      {"s263", VisualEntry("s263", 32, 24, {}), VFW_E_INVALID_FILE_FORMAT, {}}};
  for (const Row& row : rows) {
    const FileOnDisk file("claims.mp4", MovieOf(MovieHeader(1000, 200),
                                                {Track("vide", row.entry, 1, {}, 0, tables)}));
    auto graph = NewGraph(&mediaplatform::RenderPath);
    EXPECT_EQ(graph->RenderFile(file.Path().c_str(), nullptr), row.status) << row.name;
    EXPECT_EQ(FilterNamesOf(*graph.get()), row.filters) << row.name;
  }
  EXPECT_FALSE(AvformatLoaded());
}

// What a probe on a small stack gave.
struct SmallStackProbe {
  mediaplatform::FilterGraph* graph;
  const char16_t* path;
  HRESULT status = E_FAIL;
};

void* RenderOnThisStack(void* argument) {
  auto* probe = static_cast<SmallStackProbe*>(argument);
  probe->status = probe->graph->RenderFile(probe->path, nullptr);
  return nullptr;
}

// 4,000 levels of user data in 32 KB: the MP4 reader walks no deeper than libavformat does and
// leaves the file to it, which refuses it.
TEST_F(RenderedMp4, DeeplyNestedBoxesAreRefusedOnASmallStack) {
  constexpr std::size_t kStack = 256 * 1024;
  Bytes userData = Box("\xa9nam", Text("A film"));
  for (int i = 0; i < 4000; ++i) userData = Box("udta", userData);
  const FileOnDisk file("deep.mp4", MovieOf(Join({MovieHeader(1000, 200), userData}),
                                            {Track("soun", SowtEntry(2, 8000))}));
  auto graph = NewGraph(&mediaplatform::RenderPath);
  const std::u16string path = file.Path();
  SmallStackProbe probe{.graph = graph.get(), .path = path.c_str()};
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, kStack), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, RenderOnThisStack, &probe), 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(probe.status, VFW_E_INVALID_FILE_FORMAT);
}

}  // namespace
}  // namespace tarvelo::test
