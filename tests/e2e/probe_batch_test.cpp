// tarvelo-probe over a batch of files with the module, as a user runs it on a list: a missing
// file, a text file, a good fixture and a name with a stray carriage return from a list made on
// Windows. Every error names its file, in the readable and in the JSON output.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/host/probe_command.h"
#include "runtime/host/zy_access.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/probe/output_lines.h"
#include "tests/support/scripted_platform/live_counts.h"

namespace tarvelo::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

constexpr std::string_view kNotFound =
    "KORVID:tarvelo:fileNotFound: Could not open file.\n"
    "    System error: The file or object could not be found.\n";
constexpr std::string_view kNotMedia =
    "KORVID:tarvelo:noFileInformation: Could not get file information.\n"
    "    System error: The file cannot be played because its format is not supported.\n";

// What one run of the command wrote and returned.
struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

class ProbeBatch : public testing::Test {
 protected:
  ProbeBatch() {
    constexpr std::string_view kNotes = "Buy milk.\n";
    scratch_.Write("notes.txt",
                   {reinterpret_cast<const unsigned char*>(kNotes.data()), kNotes.size()});
  }

  void TearDown() override {
    EXPECT_EQ(Live(), LiveCounts{});
    EXPECT_EQ(korvid::LiveArrays(), 0u);
    EXPECT_EQ(korvid::LiveHostBlocks(), 0u);
  }

  std::string Folder() const { return scratch_.path().string(); }

  // Runs the command with the module over the batch, after the given options.
  CommandRun Run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.end(),
                     {"--module", TARVELO_MODULE_PATH, Folder() + "/missing.mp4",
                      Folder() + "/notes.txt", std::string(kGood), std::string(kGood) + "\r"});
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = korvid::RunProbeCommand(arguments, in, out, err);
    return {status, out.str(), err.str()};
  }

  static constexpr std::string_view kGoodFolder = TARVELO_FIXTURE_DIR;
  static constexpr std::string_view kGood = TARVELO_FIXTURE_DIR "/pcm_stereo.wav";

 private:
  ScratchFolder scratch_;
};

TEST_F(ProbeBatch, ReadableOutputNamesTheFileOfEveryError) {
  const CommandRun run = Run({});
  EXPECT_EQ(run.status, korvid::kExitCallFailed);
  EXPECT_TRUE(run.out.starts_with("Filename: 'pcm_stereo.wav'\n")) << run.out;
  EXPECT_EQ(run.err, Folder() + "/missing.mp4: error: " + std::string(kNotFound) + Folder() +
                         "/notes.txt: error: " + std::string(kNotMedia) + std::string(kGood) +
                         "\\x0d: error: " + std::string(kNotFound));
}

TEST_F(ProbeBatch, EveryJsonLineStartsWithTheFileOfItsCall) {
  const CommandRun run = Run({"--json"});
  EXPECT_EQ(run.status, korvid::kExitCallFailed);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = OutputLines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  // The stray carriage return, escaped as JSON escapes it.
  EXPECT_TRUE(lines[3].starts_with(R"({"Filename":"pcm_stereo.wav\r","Path":")")) << lines[3];
  struct Expected {
    std::string_view name;
    std::string_view folder;
    std::string_view error;  // empty for a struct
  };
  const std::string folder = Folder();
  const Expected expected[] = {{"missing.mp4", folder, "KORVID:tarvelo:fileNotFound"},
                               {"notes.txt", folder, "KORVID:tarvelo:noFileInformation"},
                               {"pcm_stereo.wav", kGoodFolder, ""},
                               {"pcm_stereo.wav\r", kGoodFolder, "KORVID:tarvelo:fileNotFound"}};
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const ordered_json line = ordered_json::parse(lines[index]);
    auto member = line.begin();
    ASSERT_EQ(member.key(), "Filename") << lines[index];
    EXPECT_EQ(*member, expected[index].name);
    ++member;
    ASSERT_EQ(member.key(), "Path") << lines[index];
    EXPECT_EQ(*member, expected[index].folder);
    if (expected[index].error.empty()) {
      EXPECT_FALSE(line.contains("error")) << lines[index];
    } else {
      EXPECT_EQ(line["error"]["identifier"], expected[index].error) << lines[index];
      EXPECT_EQ(line.size(), 4u) << lines[index];
    }
  }
}

}  // namespace
}  // namespace tarvelo::test
