// The command line of tarvelo-probe: options, folders and usage errors.
#include "runtime/host/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo::test {
namespace {

using korvid::ProbeTarget;

// The folder and file name of a target, and the path that the output names them by.
struct ProbedCase {
  // Also becomes the test name's suffix, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* label;
  ProbeTarget target;
  const char* probed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProbedCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ProbedCase& row, std::ostream* out) { *out << row.label; }

class ProbedPathOf : public testing::TestWithParam<ProbedCase> {};

TEST_P(ProbedPathOf, JoinsFolderAndNameByTheFoldersSeparator) {
  EXPECT_EQ(korvid::ProbedPath(GetParam().target), GetParam().probed);
}

// A separator is added only when the folder does not already end in one. Its kind follows the
// folder: "C:\m" and "a\b" get a backslash, "/a" and "dir" a slash. The folder "." vanishes before
// a nonempty name, so "x.avi" stays bare, but with an empty name it remains as "./". A slash
// inside the name is never converted, even under a folder written with backslashes.
INSTANTIATE_TEST_SUITE_P(Edges, ProbedPathOf,
                         testing::Values(ProbedCase{"Absolute", {"/a", "b.avi"}, "/a/b.avi"},
                                         ProbedCase{"Windows", {"C:\\m", "x.wav"}, "C:\\m\\x.wav"},
                                         ProbedCase{"Mixed", {"a\\b", "c.mpg"}, "a\\b\\c.mpg"},
                                         ProbedCase{"BareName", {".", "x.avi"}, "x.avi"},
                                         ProbedCase{"Empty", {".", ""}, "./"},
                                         ProbedCase{"TrailingSlash", {"dir", ""}, "dir/"},
                                         ProbedCase{"Root", {"/", "x.avi"}, "/x.avi"},
                                         ProbedCase{"FolderEndingInBackslash",
                                                    {"C:\\media\\", "a/b.avi"},
                                                    "C:\\media\\a/b.avi"},
                                         ProbedCase{"FolderEndingInSlash", {"/m/", "c"}, "/m/c"}),
                         [](const testing::TestParamInfo<ProbedCase>& info) {
                           return std::string(info.param.label);
                         });

TEST(CommandLine, FolderAndNamesGoThroughUnchanged) {
  // The option takes the next argument as the folder and the remaining ones as names. The empty
  // name must survive as a target of its own, and the folder keeps its trailing backslash, because
  // joining is left to ProbedPath.
  const std::vector<std::string> arguments = {"--folder", "C:\\media\\", "", "a/b.avi"};
  const korvid::CommandLine line = korvid::ParseCommandLine(arguments);
  EXPECT_EQ(line.targets,
            (std::vector<ProbeTarget>{{"C:\\media\\", ""}, {"C:\\media\\", "a/b.avi"}}));
}

TEST(CommandLine, OptionsMayFollowPathsUntilTheEndMarker) {
  // The first "--json" is an option, while the one after "--" is a path. The marker itself yields
  // no target.
  const std::vector<std::string> arguments = {"x.avi", "--json", "--module", "m.so",
                                              "--",    "--json", "-"};
  const korvid::CommandLine line = korvid::ParseCommandLine(arguments);
  EXPECT_TRUE(line.json);
  EXPECT_EQ(line.module, "m.so");
  // Targets keep the order of the arguments, and a path without a folder part gets the folder ".".
  EXPECT_EQ(line.targets, (std::vector<ProbeTarget>{{".", "x.avi"}, {".", "--json"}, {".", "-"}}));
}

TEST(CommandLine, HelpNeedsNoPath) {
  // An option such as --json alone is refused for lack of a path, so help has to be exempt from
  // that check.
  const std::vector<std::string> arguments = {"--help"};
  EXPECT_TRUE(korvid::ParseCommandLine(arguments).help);
}

TEST(CommandLine, VersionNeedsNoPath) {
  // The version option is exempt from the path check in the same way.
  const std::vector<std::string> arguments = {"--version"};
  EXPECT_TRUE(korvid::ParseCommandLine(arguments).version);
}

TEST(CommandLine, AListOfFilesTakesThePlaceOfPaths) {
  const std::vector<std::string> lines = {"--files-from", "list.txt"};
  const korvid::CommandLine byLine = korvid::ParseCommandLine(lines);
  EXPECT_EQ(byLine.filesFrom, "list.txt");
  // Newline is the separator unless -0 is given.
  EXPECT_EQ(byLine.listSeparator, '\n');
  EXPECT_TRUE(byLine.targets.empty());

  // Here -0 stands before --files-from, so its need for a list can be judged only once all
  // arguments are read. A folder without names is also accepted when a list supplies them.
  const std::vector<std::string> byNul = {"--json", "-0", "--folder", "/m", "--files-from", "-"};
  const korvid::CommandLine line = korvid::ParseCommandLine(byNul);
  EXPECT_EQ(line.filesFrom, "-");
  EXPECT_EQ(line.listSeparator, '\0');
  // With --folder the listed entry is a name and stays whole under "/m". Without it, in the next
  // check, the entry is a path and is split at its slash into "a" and "b.avi".
  EXPECT_EQ(korvid::TargetOf(line, "a/b.avi"), (ProbeTarget{"/m", "a/b.avi"}));
  EXPECT_EQ(korvid::TargetOf(byLine, "a/b.avi"), (ProbeTarget{"a", "b.avi"}));
}

// One command line that does not follow the usage, and what the command says about it.
struct UsageCase {
  const char* label;
  std::vector<std::string> arguments;
  // The exact text of the exception, so any change of wording in the parser must be repeated here.
  const char* problem;
};

// Serves the same purpose as the overload for ProbedCase, as GoogleTest picks it by the row's
// type.
void PrintTo(const UsageCase& row, std::ostream* out) { *out << row.label; }

class UsageErrors : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, SayWhatIsWrong) {
  // The exception is caught by hand because its message is checked too. An exception of another
  // type leaves the test body and is reported by GoogleTest as a failure.
  try {
    korvid::ParseCommandLine(GetParam().arguments);
    // Reached only when nothing was thrown; without this line an accepted command line would pass
    // the test.
    ADD_FAILURE() << "the command line was accepted";
  } catch (const korvid::UsageError& error) {
    // Compares the characters, where a plain equality check on two C strings would compare
    // addresses.
    EXPECT_STREQ(error.what(), GetParam().problem);
  }
}

// A list conflicts with targets in either order: the path follows the list in one row, and the
// name precedes it in another. The message says NAME when --folder was given and PATH otherwise.
INSTANTIATE_TEST_SUITE_P(
    Edges, UsageErrors,
    testing::Values(
        UsageCase{"NoPath", {"--json"}, "no PATH is given."},
        UsageCase{"UnknownOption", {"--fast", "x.avi"}, "unknown option '--fast'."},
        UsageCase{"FolderWithoutFolder", {"--folder"}, "--folder needs a FOLDER."},
        UsageCase{"FolderWithoutName", {"--folder", "/a"}, "no NAME is given after --folder."},
        UsageCase{"ModuleWithoutFile", {"x.avi", "--module"}, "--module needs a FILE."},
        UsageCase{"ModuleTwice",
                  {"--module", "a", "--module", "b", "x"},
                  "--module is given more than once."},
        UsageCase{"ListWithoutFile", {"--files-from"}, "--files-from needs a FILE."},
        UsageCase{"ListTwice",
                  {"--files-from", "a", "--files-from", "b"},
                  "--files-from is given more than once."},
        UsageCase{"ListAndPath",
                  {"--files-from", "-", "x.avi"},
                  "a PATH cannot be given with --files-from."},
        UsageCase{"ListAndName",
                  {"--folder", "/m", "x.avi", "--files-from", "-"},
                  "a NAME cannot be given with --files-from."},
        UsageCase{"NulWithoutList", {"-0", "x.avi"}, "-0 needs --files-from FILE."}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tarvelo::test
