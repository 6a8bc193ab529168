// Files that cannot be read give the platform's statuses, leave the caller's layout alone,
// close every file and print nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <system_error>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "runtime/media/readers/avformat/open_status.h"
#include "tests/support/files/file_permissions.h"
#include "tests/support/readers/avformat_fixture.h"

namespace tarvelo::test {
namespace {

namespace fs = std::filesystem;
using mediaplatform::ContainerLayout;
using mediaplatform::avformat::StatusOfReadError;

// Goes into splitterName before a failing read, so a reader that clears or fills the layout before
// it finds the error is caught.
constexpr std::u16string_view kUntouched = u"untouched";

// A folder of its own for the files a test makes, removed with everything in it.
class ScratchFolder {
 public:
  // The process id keeps test processes that run side by side apart, and the test name keeps the
  // tests of one process apart. Two of these in one test would share a path, and the first
  // destroyed would delete the other's files.
  ScratchFolder() : path_(fs::path(testing::TempDir()) / ("avformat-" + UniqueName())) {
    fs::create_directories(path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    // With the error_code overload a failed removal is ignored; an exception leaving a destructor
    // would end the whole test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

  // Writes a file of the given bytes and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const fs::path file = path_ / name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned. Empty bytes still create the file.
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }

 private:
  static std::string UniqueName() {
    // GoogleTest gives null here when no test is running, so a ScratchFolder has to be made inside
    // a test body.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::to_string(getpid()) + "-" + test->name();
  }

  fs::path path_;
};

// Reads a path that must fail as the platform opens it: returns the status, and checks that
// the layout kept what it held.
HRESULT ReadFailing(const std::string& path) {
  ContainerLayout layout{};
  layout.splitterName = kUntouched;
  const HRESULT hr = ReadLayoutCleanly(path, layout);
  // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot stand in a
  // function that returns one.
  EXPECT_EQ(layout.splitterName, kUntouched);
  EXPECT_TRUE(layout.streams.empty());
  return hr;
}

struct PathCase {
  const char* testName;
  std::string path;
  HRESULT status;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.testName; }

class AvformatFailingPath : public testing::TestWithParam<PathCase> {};

TEST_P(AvformatFailingPath, GivesThePlatformStatus) {
  EXPECT_EQ(ReadFailing(GetParam().path), GetParam().status);
}

// The cases go from paths that cannot be opened to files whose contents are refused. A file used
// as a folder gives ENOTDIR on POSIX, not ENOENT, yet counts as not found too.
INSTANTIATE_TEST_SUITE_P(
    Paths, AvformatFailingPath,
    testing::Values(PathCase{"MissingFile", FixturePath("absent.mp4"), VFW_E_NOT_FOUND},
                    PathCase{"MissingFolder", FixturePath("absent/tone.mp3"), VFW_E_NOT_FOUND},
                    PathCase{"FileUsedAsFolder", FixturePath("tone.mp3/tone.mp3"), VFW_E_NOT_FOUND},
                    PathCase{"EmptyPath", "", VFW_E_NOT_FOUND},
                    PathCase{"Folder", FixturePath(""), E_ACCESSDENIED},
                    PathCase{"TextFile", FixturePath("notes.txt"), VFW_E_UNKNOWN_FILE_TYPE},
                    PathCase{"Mp4WithoutItsIndex", FixturePath("truncated_index.mp4"),
                             VFW_E_INVALID_FILE_FORMAT}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.testName; });

TEST(AvformatFailingFile, EmptyFileIsOfUnknownTypeWhateverItsName) {
  const ScratchFolder folder;
  EXPECT_EQ(ReadFailing(folder.Write("empty", "")), VFW_E_UNKNOWN_FILE_TYPE);
  EXPECT_EQ(ReadFailing(folder.Write("empty.mp4", "")), VFW_E_UNKNOWN_FILE_TYPE);
}

TEST(AvformatFailingFile, TextFileNamedForAContainerIsOfUnknownType) {
  const ScratchFolder folder;
  EXPECT_EQ(ReadFailing(folder.Write("notes.mkv", "These are notes, not a film.\n")),
            VFW_E_UNKNOWN_FILE_TYPE);
}

TEST(AvformatFailingFile, UnreadableFileIsDenied) {
  const ScratchFolder folder;
  const std::string path = folder.Write("locked.mp3", "ID3");
  fs::permissions(path, fs::perms::none);
  // Some processes, such as those of root, read files whatever their mode, so the denial cannot be
  // provoked there. The probe has to follow the change of permissions.
  if (ReadsDespitePermissions(path)) GTEST_SKIP() << kReadsEveryFile;
  EXPECT_EQ(ReadFailing(path), E_ACCESSDENIED);
}

TEST(AvformatFailingFile, FolderDescriptorIsDenied) {
  // The platform opens no folder for the reader; a descriptor of one still cannot be read.
  const int folder = open(FixturePath("").c_str(), O_RDONLY | O_DIRECTORY);
  // Stops here if the open failed, since -1 would test the refusal of negative descriptors
  // instead.
  ASSERT_GE(folder, 0);
  ContainerLayout layout{};
  layout.splitterName = kUntouched;
  EXPECT_EQ(ReadDescriptorCleanly(folder, layout), E_ACCESSDENIED);
  EXPECT_EQ(layout.splitterName, kUntouched);
  close(folder);
}

// Each call has one bad argument beside a valid one, so the status can only come from that
// argument.
TEST(AvformatFailingFile, NullAndNegativeArgumentsAreRefused) {
  ContainerLayout layout{};
  EXPECT_EQ(MediaplatformReadAvformatLayout(-1, &layout), E_INVALIDARG);
  EXPECT_EQ(MediaplatformReadAvformatLayout(STDIN_FILENO, nullptr), E_POINTER);
}

TEST(AvformatPathText, IsTakenAsItIs) {
  // Characters that a URL would read as a query, a fragment, an escape or a scheme.
  const ScratchFolder folder;
  std::ifstream source(FixturePath("tone.mp3"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(source)), {});
  // Decoding %41 would turn it into "A" and miss the file. The last two escapes are a UTF-8 "ü",
  // and the dot after them ends the hex escape.
  const std::string path = folder.Write("file:a b?c#d%41 \xC3\xBC.mp3", bytes);
  ContainerLayout layout{};
  ASSERT_EQ(ReadLayoutCleanly(path, layout), S_OK);
  EXPECT_EQ(layout.splitterName, u"MPEG-I Stream Splitter");
  EXPECT_EQ(layout.streams.size(), 1u);
}

struct ReadErrorCase {
  const char* testName;
  int systemError;
  HRESULT status;
};

void PrintTo(const ReadErrorCase& c, std::ostream* out) { *out << c.testName; }

class AvformatReadErrorStatus : public testing::TestWithParam<ReadErrorCase> {};

TEST_P(AvformatReadErrorStatus, MatchesTheSystemsError) {
  EXPECT_EQ(StatusOfReadError(GetParam().systemError), GetParam().status);
}

// ENOENT is a plain failure here, though a missing path gives VFW_E_NOT_FOUND above: this mapping
// is for errors of reading, not of finding the file.
INSTANTIATE_TEST_SUITE_P(Errors, AvformatReadErrorStatus,
                         testing::Values(ReadErrorCase{"Denied", EACCES, E_ACCESSDENIED},
                                         ReadErrorCase{"NotPermitted", EPERM, E_ACCESSDENIED},
                                         ReadErrorCase{"AFolder", EISDIR, E_ACCESSDENIED},
                                         ReadErrorCase{"NoMemory", ENOMEM, E_OUTOFMEMORY},
                                         ReadErrorCase{"DeviceFailed", EIO, E_FAIL},
                                         ReadErrorCase{"Gone", ENOENT, E_FAIL}),
                         [](const testing::TestParamInfo<ReadErrorCase>& info) {
                           return info.param.testName;
                         });

}  // namespace
}  // namespace tarvelo::test
