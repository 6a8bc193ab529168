// Folders and file names that users really pass: spaces, letters beyond ASCII, characters
// that mean something in URLs, bytes the code page cannot convert, paths far too long, and
// names of things that are no media file. Each call is checked to release everything.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "runtime/host/zy_access.h"
#include "tests/hostile/fixture_files.h"
#include "tests/hostile/through_module.h"
#include "tests/support/files/file_permissions.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/probe/probe_call.h"

namespace tarvelo::test {
namespace {

namespace fs = std::filesystem;

// The tests below expect this identifier where the path leads to no file, and the next one where
// something is there but cannot be taken as a media file.
constexpr char kFileNotFound[] = "KORVID:tarvelo:fileNotFound";
constexpr char kNoFileInformation[] = "KORVID:tarvelo:noFileInformation";

// Returns the bytes of a character array field of the result.
std::string TextField(const zyArray* structArray, const char* name) {
  // A missing field becomes a marker text, so the caller's comparison fails and names the field
  // instead of reading through a null pointer.
  const zyArray* value = zyGetField(structArray, 0, name);
  return value ? korvid::CharArrayBytes(value) : "<no field " + std::string(name) + ">";
}

// Returns the audio format that the result reports.
std::string AudioFormat(const zyArray* result) {
  const zyArray* audio = zyGetField(result, 0, "Audio");
  return audio ? TextField(audio, "Format") : "<no field Audio>";
}

class HostilePath : public ThroughModule<> {
 protected:
  // Copies a fixture into the scratch folder under the given name.
  void CopyFixture(const char* fixture, const std::string& name) const {
    folder_.Write(name, ReadBytes(fs::path(TARVELO_FIXTURE_DIR) / fixture));
  }

  // Probes the file and expects the module's error with the identifier and message start.
  void ExpectError(const std::string& folder, const std::string& name, const char* identifier,
                   const std::string& messageStart) {
    const korvid::CallOutcome outcome = ProbeOnce(Module(), {folder, name});
    // A failed ASSERT leaves only this helper, not the calling test, so the tests call it as their
    // last step.
    ASSERT_TRUE(outcome.error) << "the call returned a value";
    EXPECT_EQ(outcome.error->identifier(), identifier);
    // Only the start is compared, so a test need not spell out system details that follow; a
    // message shorter than the expected start simply compares unequal.
    EXPECT_EQ(outcome.error->message().substr(0, messageStart.size()), messageStart)
        << outcome.error->message();
    EXPECT_FALSE(outcome.result);
  }

  std::string Folder() const { return folder_.path().string(); }

  // GoogleTest builds a new fixture object for each test, so names such as clip.wav can be reused
  // without one test meeting another's files.
  ScratchFolder folder_;
};

struct NameCase {
  // Becomes part of the test's name, so it must be unique in its list and hold only letters and
  // digits.
  const char* label;
  const char* fixture;  // copied into the scratch folder under the name
  const char* name;
  const char* audioFormat;
};

// HostilePath already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test.
class ProbedName : public HostilePath, public testing::WithParamInterface<NameCase> {};

TEST_P(ProbedName, GivesTheStructWithTheNameAsGiven) {
  CopyFixture(GetParam().fixture, GetParam().name);
  const korvid::CallOutcome outcome = ProbeOnce(Module(), {Folder(), GetParam().name});
  ASSERT_FALSE(outcome.error) << outcome.error->what();
  ASSERT_TRUE(outcome.result);
  // Name and folder must come back byte for byte as they were passed, whatever conversion the path
  // went through to open the file.
  EXPECT_EQ(TextField(outcome.result.get(), "Filename"), GetParam().name);
  EXPECT_EQ(TextField(outcome.result.get(), "Path"), Folder());
  EXPECT_EQ(AudioFormat(outcome.result.get()), GetParam().audioFormat);
}

// 250 letters and the 4 of the extension make 254 bytes, just within the 255 that Linux file
// systems commonly allow. NameCase keeps only a pointer, so the string has to live as long as the
// tests run.
const std::string kLongName = std::string(250, 'n') + ".wav";

// The URL characters run once per reader, as a WAV and as an MP3, since either could cut the name
// at # or ?, or unescape the %. The name outside the basic plane holds a four-byte UTF-8 sequence,
// which takes two UTF-16 units. The last two names could be mistaken for a protocol and for a
// command option.
INSTANTIATE_TEST_SUITE_P(
    Names, ProbedName,
    testing::Values(
        NameCase{"Spaces", "pcm_stereo.wav", "  clip  with   spaces .wav", "PCM"},
        NameCase{"NonAsciiLetters", "pcm_stereo.wav", "Ünïcødé ñame – 音楽.wav", "PCM"},
        NameCase{"OutsideTheBasicPlane", "pcm_stereo.wav", "tone \xF0\x9F\x8E\xB5.wav", "PCM"},
        NameCase{"LongestName", "pcm_stereo.wav", kLongName.c_str(), "PCM"},
        NameCase{"UrlCharactersRiff", "alaw_mono.wav", "50% #1?a=b&c;d.wav", "ALAW"},
        NameCase{"UrlCharactersAvformat", "avformat/tone.mp3", "50% #1?a=b&c;d.mp3", "MPEGLAYER3"},
        NameCase{"SchemeLikeName", "avformat/tone.mp3", "http:tone.mp3", "MPEGLAYER3"},
        NameCase{"LeadingDash", "float_mono.wav", "-i.wav", "IEEE_FLOAT"}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.label; });

TEST_F(HostilePath, FolderEndingInABackslashStillFindsTheFile) {
  CopyFixture("pcm_stereo.wav", "clip.wav");
  const std::string folder = Folder() + "\\";
  const korvid::CallOutcome outcome = ProbeOnce(Module(), {folder, "clip.wav"});
  ASSERT_FALSE(outcome.error) << outcome.error->what();
  // The reported path keeps the trailing backslash: it is the caller's text, not a tidied form.
  EXPECT_EQ(TextField(outcome.result.get(), "Path"), folder);
  EXPECT_EQ(AudioFormat(outcome.result.get()), "PCM");
}

TEST_F(HostilePath, FolderWithBackslashSeparatorsFindsTheFile) {
  CopyFixture("pcm_stereo.wav", "clip.wav");
  std::string folder = Folder();
  // Every slash is replaced, a leading one included, so the lookup depends entirely on backslashes
  // being accepted as separators.
  std::ranges::replace(folder, '/', '\\');
  const korvid::CallOutcome outcome = ProbeOnce(Module(), {folder, "clip.wav"});
  ASSERT_FALSE(outcome.error) << outcome.error->what();
  EXPECT_EQ(AudioFormat(outcome.result.get()), "PCM");
}

struct BadBytesCase {
  const char* label;
  // Appended as a C string, so a zero byte would end it early.
  const char* bytes;
};

class UnconvertiblePath : public HostilePath, public testing::WithParamInterface<BadBytesCase> {
 protected:
  // Expects the conversion failure that leaves the module as an exception.
  void ExpectConversionFailure(const std::string& folder, const std::string& name) {
    const korvid::CallOutcome outcome = ProbeOnce(Module(), {folder, name});
    ASSERT_TRUE(outcome.error) << "the call returned a value";
    EXPECT_EQ(outcome.error->identifier(), "KORVID:moduleException");
    // The whole message is compared here, status included, unlike the prefix check in ExpectError.
    EXPECT_EQ(outcome.error->message(),
              "The module raised an exception: Could not convert the file path to UTF-16 "
              "(status 0x80070459).");
    EXPECT_FALSE(outcome.result);
  }
};

// No file is written under this name, so the conversion has to fail before a lookup could answer
// that the file was not found.
TEST_P(UnconvertiblePath, InTheNameLeavesTheModuleAsAnException) {
  ExpectConversionFailure(Folder(), std::string("clip") + GetParam().bytes + ".wav");
}

TEST_P(UnconvertiblePath, InTheFolderLeavesTheModuleAsAnException) {
  ExpectConversionFailure(Folder() + "/" + GetParam().bytes, "clip.wav");
}

// Each entry breaks UTF-8 in its own way: C0 AF spells the slash 2F in two bytes instead of one,
// ED A0 80 would be the surrogate D800, F4 90 80 80 would be 110000, one past the last code point
// 10FFFF, and E2 82 announces three bytes but has two.
INSTANTIATE_TEST_SUITE_P(
    Bytes, UnconvertiblePath,
    testing::Values(BadBytesCase{"NoUtf8Byte", "\xFF"}, BadBytesCase{"LoneContinuation", "\x80"},
                    BadBytesCase{"Overlong", "\xC0\xAF"},
                    BadBytesCase{"EncodedSurrogate", "\xED\xA0\x80"},
                    BadBytesCase{"AboveTheLastCodePoint", "\xF4\x90\x80\x80"},
                    BadBytesCase{"CutSequence", "\xE2\x82"}, BadBytesCase{"Latin1", "m\xFCsik"}),
    [](const testing::TestParamInfo<BadBytesCase>& info) { return info.param.label; });

TEST_F(HostilePath, VeryLongPathIsNotFound) {
  std::string folder = Folder();
  // Each part adds 201 bytes, so 25 add 5025 and pass the 5000 checked below whatever the scratch
  // folder's length, while no single part exceeds a usual name limit.
  for (int part = 0; part < 25; ++part) folder += "/" + std::string(200, 'd');
  ASSERT_GT(folder.size(), 5000u);
  ExpectError(folder, "clip.wav", kFileNotFound, "Could not open file.");
}

TEST_F(HostilePath, NameLongerThanTheFileSystemAllowsIsNotFound) {
  // 304 bytes in one name, over the usual limit of 255, in a folder that does exist.
  ExpectError(Folder(), std::string(300, 'n') + ".wav", kFileNotFound, "Could not open file.");
}

// A folder given where the file belongs is denied, as Windows denies opening a folder as a file.
constexpr char kFolderDenied[] =
    "Could not get file information.\n    System error: Access to the file was denied.";

TEST_F(HostilePath, FolderGivenAsTheFileIsDenied) {
  fs::create_directory(folder_.path() / "clip.wav");
  ExpectError(Folder(), "clip.wav", kNoFileInformation, kFolderDenied);
}

TEST_F(HostilePath, FolderThatIsAFileIsNotFound) {
  CopyFixture("pcm_stereo.wav", "clip.wav");
  // A regular file stands where a folder is needed, which must read as a missing file rather than
  // as a denied one.
  ExpectError(Folder() + "/clip.wav", "clip.wav", kFileNotFound, "Could not open file.");
}

TEST_F(HostilePath, EmptyNameNamesTheFolderItself) {
  ExpectError(Folder(), "", kNoFileInformation, kFolderDenied);
}

TEST_F(HostilePath, NamedPipeIsRefusedWithoutWaitingForAWriter) {
  // Opening a pipe for reading normally blocks until a writer opens it. Nothing here ever does, so
  // a probe that opened it that way would hang the test.
  ASSERT_EQ(mkfifo((folder_.path() / "pipe.wav").c_str(), 0600), 0);
  ExpectError(Folder(), "pipe.wav", kNoFileInformation, "Could not get file information.");
}

TEST_F(HostilePath, EndlessDeviceIsRefusedWithoutReadingIt) {
  // Reading /dev/zero never reaches an end, so the refusal cannot depend on having read the file
  // through.
  ExpectError("/dev", "zero", kNoFileInformation, "Could not get file information.");
}

TEST_F(HostilePath, LinkToNothingIsNotFound) {
  // The link itself exists and only its target is missing, so the answer has to come from
  // following it.
  fs::create_symlink(folder_.path() / "gone.wav", folder_.path() / "clip.wav");
  ExpectError(Folder(), "clip.wav", kFileNotFound, "Could not open file.");
}

TEST_F(HostilePath, LinkLoopIsNotFound) {
  // Each link names the other, so following them never arrives at a file.
  fs::create_symlink(folder_.path() / "b.wav", folder_.path() / "a.wav");
  fs::create_symlink(folder_.path() / "a.wav", folder_.path() / "b.wav");
  ExpectError(Folder(), "a.wav", kFileNotFound, "Could not open file.");
}

TEST_F(HostilePath, UnreadableFileIsNoMediaFile) {
  CopyFixture("pcm_stereo.wav", "clip.wav");
  fs::permissions(folder_.path() / "clip.wav", fs::perms::none);
  // A privileged user such as root can read the file even without permission bits, and then the
  // expected refusal cannot occur.
  if (ReadsDespitePermissions(folder_.path() / "clip.wav")) GTEST_SKIP() << kReadsEveryFile;
  ExpectError(Folder(), "clip.wav", kNoFileInformation, "Could not get file information.");
}

}  // namespace
}  // namespace tarvelo::test
