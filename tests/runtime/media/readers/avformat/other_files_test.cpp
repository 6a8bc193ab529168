// libavformat reads the one file that the platform opened and nothing else: playlists,
// manifests and lists naming other files are refused without opening them, names in other
// character sets load no converter of the C library, and a file that declares thousands of
// streams or never ends costs no more than the budget.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "runtime/media/readers/avformat/input_file.h"
#include "runtime/media/readers/common/file_byte_source.h"
#include "tests/support/files/hostile_transport.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/readers/avformat_fixture.h"

namespace tarvelo::test {
namespace {

namespace fs = std::filesystem;
using mediaplatform::ContainerLayout;
using mediaplatform::FileByteSource;
using mediaplatform::avformat::InputFile;
using mediaplatform::avformat::kMaxStreams;
using mediaplatform::avformat::kReadBudgetBytes;
using mediaplatform::avformat::kTooManyStreams;
using mediaplatform::avformat::OpenInputFile;

constexpr std::string_view kTarget = "{TARGET}";

// Watches one file for any open or read of it, by this process or another.
class OpenWatch {
 public:
  explicit OpenWatch(const fs::path& file) : inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(inotify_, 0);
    EXPECT_GE(inotify_add_watch(inotify_, file.c_str(), IN_OPEN | IN_ACCESS), 0);
  }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;
  ~OpenWatch() { close(inotify_); }

  // Returns whether the file has been opened or read since the watch began.
  bool Touched() const {
    alignas(inotify_event) char events[4096];
    return read(inotify_, events, sizeof(events)) > 0 || errno != EAGAIN;
  }

 private:
  int inotify_;
};

struct ReferenceCase {
  const char* testName;
  const char* fileName;
  const char* text;  // kTarget stands for the absolute path of the file it names
  bool targetIsFifo;
};

void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.testName; }

std::string WithTarget(std::string text, const std::string& target) {
  for (auto at = text.find(kTarget); at != std::string::npos; at = text.find(kTarget))
    text.replace(at, kTarget.size(), target);
  return text;
}

class AvformatOtherFile : public testing::TestWithParam<ReferenceCase> {};

TEST_P(AvformatOtherFile, IsRefusedWithoutBeingOpened) {
  const ReferenceCase& c = GetParam();
  const ScratchFolder folder;
  const fs::path target = folder.path() / "other.mp3";
  if (c.targetIsFifo) {
    ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
  } else {
    fs::copy_file(FixturePath("tone.mp3"), target);
  }
  const std::string text = WithTarget(c.text, target.string());
  const fs::path list =
      folder.Write(c.fileName, {reinterpret_cast<const unsigned char*>(text.data()), text.size()});

  const OpenWatch watch(target);
  ContainerLayout layout{};
  EXPECT_EQ(ReadLayoutCleanly(list.string(), layout), VFW_E_UNKNOWN_FILE_TYPE);
  EXPECT_TRUE(layout.streams.empty());
  EXPECT_FALSE(watch.Touched()) << "the file that the list names was opened";
}

constexpr char kPlaylist[] =
    "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n{TARGET}\n#EXT-X-ENDLIST\n";

INSTANTIATE_TEST_SUITE_P(
    Lists, AvformatOtherFile,
    testing::Values(ReferenceCase{"Playlist", "playlist.txt", kPlaylist, false},
                    ReferenceCase{"PlaylistOfAFifo", "playlist.txt", kPlaylist, true},
                    ReferenceCase{"Manifest", "notes.txt",
                                  "<?xml version=\"1.0\"?>\n"
                                  "<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
                                  "mediaPresentationDuration=\"PT10S\" minBufferTime=\"PT1S\" "
                                  "profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\">\n"
                                  "<Period><AdaptationSet mimeType=\"audio/mpeg\">"
                                  "<Representation id=\"1\" bandwidth=\"32000\">"
                                  "<BaseURL>{TARGET}</BaseURL>"
                                  "</Representation></AdaptationSet></Period></MPD>\n",
                                  false},
                    ReferenceCase{"ConcatList", "list.txt",
                                  "ffconcat version 1.0\nfile '{TARGET}'\n", false},
                    ReferenceCase{"UnsafeConcatList", "list.txt",
                                  "ffconcat version 1.0\noption safe 0\nfile {TARGET}\n", false}),
    [](const testing::TestParamInfo<ReferenceCase>& info) { return info.param.testName; });

TEST(AvformatOtherFileOpen, IsRefusedAndCountedWhateverTheDemuxer) {
  av_log_set_level(AV_LOG_QUIET);
  const ScratchFolder folder;
  const fs::path target = folder.path() / "other.mp3";
  fs::copy_file(FixturePath("tone.mp3"), target);
  FileByteSource source;
  ASSERT_EQ(source.Open(FixturePath("h264_aac.mp4")), S_OK);
  InputFile input;
  ASSERT_EQ(OpenInputFile(source.Descriptor(), input), S_OK);
  const OpenWatch watch(target);
  AVIOContext* other = nullptr;
  AVFormatContext& format = *input.format;
  EXPECT_LT(format.io_open(&format, &other, target.c_str(), AVIO_FLAG_READ, nullptr), 0);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(input.reader.refusedOpens, 1);
  EXPECT_STREQ(format.protocol_whitelist, "");  // and a demuxer's own URL opens find none
  EXPECT_FALSE(watch.Touched()) << "the other file was opened";
}

// Returns the lines of the process's memory map that name a module of the C library's
// character set conversion (gconv), which iconv_open loads.
std::string MappedCharsetConverters() {
  std::ifstream maps("/proc/self/maps");
  std::string found;
  for (std::string line; std::getline(maps, line);)
    if (line.find("/gconv/") != std::string::npos) found += line + "\n";
  return found;
}

TEST(AvformatOtherFileOpen, ServiceNamesInOtherCharsetsLoadNoConverter) {
  const ScratchFolder folder;
  const std::string command = std::string("'") + TARVELO_PYTHON + "' '" +
                              TARVELO_HOSTILE_MEDIA_WRITER + "' '" + folder.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ContainerLayout layout{};
  EXPECT_EQ(ReadLayoutCleanly((folder.path() / "iso6937_service.ts").string(), layout), S_OK);
  EXPECT_EQ(layout.streams.size(), 1u);
  EXPECT_EQ(MappedCharsetConverters(), "");
}

TEST(AvformatHostileFile, ThousandsOfDeclaredStreamsMakeAtMostTheCapAndAreUnsupported) {
  av_log_set_level(AV_LOG_QUIET);
  const ScratchFolder folder;
  const fs::path file = folder.Write("programs.ts", HostileTransportStream(10, 180, 1 << 20));
  FileByteSource source;
  ASSERT_EQ(source.Open(file.string()), S_OK);
  {
    InputFile input;
    EXPECT_EQ(OpenInputFile(source.Descriptor(), input), kTooManyStreams);
    ASSERT_TRUE(input.format);
    EXPECT_GT(input.format->nb_streams, 0u);
    EXPECT_LE(input.format->nb_streams, static_cast<unsigned>(kMaxStreams));
  }
  ContainerLayout layout{};
  EXPECT_EQ(ReadDescriptorCleanly(source.Descriptor(), layout), kTooManyStreams);
  EXPECT_TRUE(layout.streams.empty());
}

TEST(AvformatHostileFile, FileOfNoSizeThatNeverEndsIsReadNoFurtherThanTheBudget) {
  av_log_set_level(AV_LOG_QUIET);
  // The system gives this file the size 0 and 8 bytes for every page of the address space.
  FileByteSource source;
  ASSERT_EQ(source.Open("/proc/self/pagemap"), S_OK);
  ASSERT_EQ(source.Size(), 0u);
  InputFile input;
  EXPECT_EQ(OpenInputFile(source.Descriptor(), input), VFW_E_UNKNOWN_FILE_TYPE);
  EXPECT_GT(input.reader.bytesRead, 0);
  EXPECT_LE(input.reader.bytesRead, kReadBudgetBytes);
  EXPECT_EQ(input.reader.refusedOpens, 0);
}

}  // namespace
}  // namespace tarvelo::test
