// The command tarvelo-graph: the forms of its command line, its help and version on standard
// output, and its usage errors.
#include "tools/graph/graph_command.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scripted_platform/live_counts.h"
#include "tests/support/scripted_platform/scripted_graph.h"

namespace tarvelo::test {
namespace {

// What one run leaves behind: the exit status and the full text of each stream, kept apart so that
// a test can check that the other one stayed empty.
struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the command inside the test process, with the arguments as they follow the program name.
// String streams stand in for the standard ones.
CommandRun RunGraph(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunGraphCommand(arguments, out, err);
  return {status, out.str(), err.str()};
}

// Clears the scripted graphs and checks, when a test ends, that the command left nothing
// alive and balanced COM.
class GraphCommandTest : public testing::Test {
 protected:
  // The COM counts outlive a single test, so they start again from zero for the comparison in
  // TearDown.
  void SetUp() override { ResetComCalls(); }
  // The scripts are cleared first, so that a graph registered by one test cannot answer for the
  // same path in the next.
  void TearDown() override {
    ClearScriptedGraphs();
    EXPECT_EQ(Live(), LiveCounts{});
    EXPECT_EQ(ComCalls().coInitialize, ComCalls().coUninitialize);
  }
};

// One command line and the path that the platform is asked to render for it.
struct PathCase {
  const char* label;
  std::vector<std::string> arguments;
  // Also the key that the test registers its script under.
  const char* rendered;
};

void PrintTo(const PathCase& row, std::ostream* out) { *out << row.label; }

// Takes the set-up and the closing checks from the fixture and adds only the parameter.
class GraphPathForms : public GraphCommandTest, public testing::WithParamInterface<PathCase> {};

TEST_P(GraphPathForms, RenderTheFolderAndNameJoinedByOneBackslash) {
  // An empty script renders with success. It is registered under the expected path, so a command
  // that joined the parts differently would ask for a path that has no script here.
  RegisterScriptedGraph(GetParam().rendered, {});
  const CommandRun run = RunGraph(GetParam().arguments);
  EXPECT_EQ(run.status, kGraphPrinted) << run.err;
  EXPECT_EQ(LastRenderedPath(), GetParam().rendered);
  EXPECT_NE(run.out.find("\"renderFile\":\"0x00000000\""), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

// "/media/clip.avi" splits into "/media" and "clip.avi", so only the last slash turns into a
// backslash. A bare name gets the folder ".". With two arguments nothing is split, and the slash
// in "a/clip.avi" stays. After "--" the leading dash of "-clip.avi" no longer marks an option.
INSTANTIATE_TEST_SUITE_P(
    Table, GraphPathForms,
    testing::Values(PathCase{"PathWithSlashes", {"/media/clip.avi"}, "/media\\clip.avi"},
                    PathCase{"PathWithBackslashes", {"C:\\media\\clip.avi"}, "C:\\media\\clip.avi"},
                    PathCase{"BareName", {"clip.avi"}, ".\\clip.avi"},
                    PathCase{"FolderAndName", {"C:\\media", "a/clip.avi"}, "C:\\media\\a/clip.avi"},
                    PathCase{"AfterTheEndOfOptions", {"--", "-clip.avi"}, ".\\-clip.avi"}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.label); });

// The report is still printed on standard output when rendering fails. Only the exit status and
// the renderFile text differ from a success.
TEST_F(GraphCommandTest, AFileThatCannotBeRenderedExitsOneWithItsStatusAndText) {
  RegisterScriptedGraph("C:\\media\\missing.avi", {.renderFileHr = VFW_E_NOT_FOUND});
  const CommandRun run = RunGraph({"C:\\media\\missing.avi"});
  EXPECT_EQ(run.status, kGraphNotRendered);
  EXPECT_NE(run.out.find("\"renderFile\":\"0x80040216 (The file or object could not be found.)\""),
            std::string::npos)
      << run.out;
}

TEST_F(GraphCommandTest, ACommandWithoutComSaysSoOnStandardError) {
  SetCoInitializeFailure(E_OUTOFMEMORY);
  const CommandRun run = RunGraph({"clip.avi"});
  // The failure is lifted straight after the run, before any check, so that it does not reach a
  // later test.
  SetCoInitializeFailure(std::nullopt);
  EXPECT_EQ(ComCalls().coInitialize, 1);
  // Without this reset TearDown would compare one CoInitialize with no CoUninitialize and fail.
  ResetComCalls();  // a failed CoInitialize is not balanced
  EXPECT_EQ(run.status, kGraphNotRendered);
  // No JSON is begun, because the command gives up before it asks for a report.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "tarvelo-graph: COM could not be initialised on this thread (status 0x8007000E).\n");
}

// A command line that prints a text and exits without rendering anything.
struct TextCase {
  const char* label;
  std::vector<std::string> arguments;
  int status;
  // Owned strings, because the usage rows join their message with kUsage at run time.
  std::string out;
  std::string err;
};

void PrintTo(const TextCase& row, std::ostream* out) { *out << row.label; }

class GraphCommandTexts : public GraphCommandTest, public testing::WithParamInterface<TextCase> {};

TEST_P(GraphCommandTexts, ExitWithTheirStatusAndText) {
  const CommandRun run = RunGraph(GetParam().arguments);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_EQ(run.err, GetParam().err);
  // No path reached the platform, even for rows that name a file beside the option.
  EXPECT_EQ(LastRenderedPath(), std::nullopt);
}

// Written out again here and not taken from the command, so that a change to the command's usage
// text shows up as a failure.
const std::string kUsage =
    "Usage: tarvelo-graph PATH\n"
    "       tarvelo-graph FOLDER NAME\n"
    "       tarvelo-graph --help | --version\n";

// Options are handled from left to right: "--help" before a path ends the run with status 0, and
// "--json" ends it with status 2 before the path is looked at.
INSTANTIATE_TEST_SUITE_P(
    Table, GraphCommandTexts,
    testing::Values(
        TextCase{"Help", {"--help"}, 0, std::string(kGraphHelp), ""},
        TextCase{"HelpBeforeAPath", {"--help", "clip.avi"}, 0, std::string(kGraphHelp), ""},
        TextCase{"Version", {"--version"}, 0, "tarvelo-graph " TARVELO_VERSION "\n", ""},
        TextCase{"NoArguments", {}, 2, "", "tarvelo-graph: no PATH is given.\n" + kUsage},
        TextCase{
            "ThreeArguments",
            {"a", "b", "c"},
            2,
            "",
            "tarvelo-graph: too many arguments: give one PATH, or FOLDER and NAME.\n" + kUsage},
        TextCase{"UnknownOption",
                 {"--json", "clip.avi"},
                 2,
                 "",
                 "tarvelo-graph: unknown option '--json'.\n" + kUsage}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.label); });

TEST(GraphCommandHelp, StartsWithTheUsageAndNamesEveryExitStatus) {
  const std::string help(kGraphHelp);
  // Searching backwards from position 0 can match only at the very start, so the result 0 means
  // that the help begins with the usage.
  EXPECT_EQ(help.rfind(kUsage, 0), 0u);
  EXPECT_EQ(std::string(kGraphUsageText), kUsage);
  for (const char* status : {"0 when", "1 when", "2 for"})
    EXPECT_NE(help.find(status), std::string::npos) << status;
}

}  // namespace
}  // namespace tarvelo::test
