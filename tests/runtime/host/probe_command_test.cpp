// tarvelo-probe end to end with the fake module: outputs, streams and exit statuses.
#include "runtime/host/probe_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/host/command_line.h"
#include "runtime/host/module_path.h"
#include "tests/runtime/host/releases_everything.h"

namespace tarvelo::test {
namespace {

// What one run of the command wrote and returned.
struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the command's function with the fake module, the given arguments and standard input.
CommandRun RunWithFakeModule(std::vector<std::string> arguments, const std::string& input = "") {
  // Put in front, so the test's own arguments keep their order and an option at the end, such as
  // "--files-from" with its value, stays as the test wrote it.
  arguments.insert(arguments.begin(), {"--module", FAKE_MODULE_PATH});
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  // The module has been unloaded by the time this returns, so the error text also holds what the
  // unload callbacks reported.
  const int status = korvid::RunProbeCommand(arguments, in, out, err);
  return {status, out.str(), err.str()};
}

// What the fake module echoes for a call by the command: two inputs (folder and name) and one
// output. The outer brace is left open, because the command appends the "warnings" member before
// it closes the object.
constexpr const char* kEchoTail = R"("Inputs":2,"Outputs":1,"Nested":{"Text":"","Empty":[]})";

using ProbeCommand = ReleasesEverything<>;

TEST_F(ProbeCommand, JsonModeWritesOneLinePerCallAndGoesOnAfterAnError) {
  // The failing file stands in the middle, so the line for "warn" shows that the run went on after
  // it.
  const CommandRun run = RunWithFakeModule({"--json", "/a/b.avi", "/a/raise", "/a/warn"});
  EXPECT_EQ(run.status, korvid::kExitCallFailed);
  // "/a/b.avi" is split into the path "/a" and the name "b.avi". The failed call keeps those two
  // members, has "error" in place of the rest of the struct, and still ends with its list of
  // warnings.
  EXPECT_EQ(
      run.out,
      std::string(R"({"Filename":"b.avi","Path":"/a",)") + kEchoTail +
          R"(,"warnings":[]})"
          "\n"
          R"({"Filename":"raise","Path":"/a",)"
          R"("error":{"identifier":"Fake:raised","message":"Raised on request."},"warnings":[]})"
          "\n"
          R"({"Filename":"warn","Path":"/a",)" +
          kEchoTail +
          R"(,"warnings":[{"identifier":"Fake:warned","message":"Warned on request."}]})"
          "\n");
  // A warning given while unloading belongs to no call, so it goes to stderr even in JSON mode.
  EXPECT_EQ(run.err, "Fake:unloaded: The first callback ran.\n");
}

TEST_F(ProbeCommand, ReadableModeSeparatesStructsAndReportsOnStderrAfterTheFile) {
  // The folder ends in its own separator, so file names are joined to it without another one. The
  // output shows each of its backslashes doubled.
  const CommandRun run =
      RunWithFakeModule({"--folder", "C:\\m\\", "one", "raiseMultiline", "warn"});
  EXPECT_EQ(run.status, korvid::kExitCallFailed);
  const std::string nested = "Inputs: 2\nOutputs: 1\nNested:\n    Text: ''\n    Empty: []\n";
  // The blank line stands between two structs that were written. The failed call in the middle
  // leaves no gap of its own.
  EXPECT_EQ(run.out, "Filename: 'one'\nPath: 'C:\\\\m\\\\'\n" + nested + "\n" +
                         "Filename: 'warn'\nPath: 'C:\\\\m\\\\'\n" + nested);
  // The message keeps its line break and indent, while the file name in front is escaped. Reports
  // follow the order of the calls, with the unload warning last.
  EXPECT_EQ(run.err,
            "C:\\\\m\\\\raiseMultiline: error: Fake:multiline: First line.\n    Second line.\n"
            "C:\\\\m\\\\warn: warning: Fake:warned: Warned on request.\n"
            "Fake:unloaded: The first callback ran.\n");
}

TEST_F(ProbeCommand, SucceedsWhenEveryCallReturnsAStruct) {
  // A path that ends in a slash has an empty file name: "dir/" is probed as folder "dir" and name
  // "".
  const CommandRun run = RunWithFakeModule({"--json", "a.avi", "dir/"});
  EXPECT_EQ(run.status, korvid::kExitSuccess);
  EXPECT_NE(run.out.find(R"({"Filename":"","Path":"dir",)"), std::string::npos) << run.out;
}

TEST_F(ProbeCommand, ACallWithoutAStructIsAnError) {
  // The fake module registers its unload callback before it looks at the name, so the callback's
  // warning appears even though this call stores nothing.
  const CommandRun run = RunWithFakeModule({"nothing"});
  EXPECT_EQ(run.status, korvid::kExitCallFailed);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "nothing: error: KORVID:noStruct: The module did not return a 1-by-1 struct.\n"
            "Fake:unloaded: The first callback ran.\n");
}

TEST_F(ProbeCommand, AnUnloadCallbackThatRaisesFailsTheRun) {
  // The call itself succeeds and returns a struct, so the failing status comes from unloading
  // alone.
  const CommandRun run = RunWithFakeModule({"--json", "raiseOnUnload"});
  EXPECT_EQ(run.status, korvid::kExitCallFailed);
  // Searched for, not compared whole, because the other unload callback writes its line to stderr
  // as well.
  EXPECT_NE(run.err.find("Fake:unloadFailed: The unload callback failed.\n"), std::string::npos);
}

TEST_F(ProbeCommand, AModuleThatCannotBeLoadedIsNamed) {
  std::ostringstream out;
  std::ostringstream err;
  // Built by hand, since RunWithFakeModule would put the fake module in front.
  const std::vector<std::string> arguments = {"--module", "/nowhere/tarvelo.so", "x.avi"};
  std::istringstream in;
  // A module that does not load counts as a usage error, not as a failed call: no file was tried.
  EXPECT_EQ(korvid::RunProbeCommand(arguments, in, out, err), korvid::kExitUsage);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "KORVID:loadFailed: Could not load the module \"/nowhere/tarvelo.so\": cannot open "
            "shared object file: No such file or directory.\n");
}

TEST_F(ProbeCommand, AUsageErrorShowsTheProblemAndTheUsage) {
  // The helper supplies the module, so the missing path is the only problem. The exact match on
  // stderr also shows that no unload warning follows, as no call was made.
  const CommandRun run = RunWithFakeModule({"--json"});
  EXPECT_EQ(run.status, korvid::kExitUsage);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tarvelo-probe: no PATH is given.\n" + std::string(korvid::kUsage));
}

TEST_F(ProbeCommand, AUsageErrorShowsItsArgumentEscaped) {
  // Holds a raw ESC byte, which a terminal would obey. The message must show it as the four
  // characters \x1b.
  const CommandRun run = RunWithFakeModule({"--\x1b[31mevil.wav"});
  EXPECT_EQ(run.status, korvid::kExitUsage);
  EXPECT_EQ(run.err,
            "tarvelo-probe: unknown option '--\\x1b[31mevil.wav'.\n" + std::string(korvid::kUsage));
}

TEST_F(ProbeCommand, HelpGoesToStdout) {
  const CommandRun run = RunWithFakeModule({"--help"});
  EXPECT_EQ(run.status, korvid::kExitSuccess);
  EXPECT_EQ(run.out, korvid::kHelp);
  EXPECT_EQ(run.err, "");
}

TEST_F(ProbeCommand, VersionGoesToStdout) {
  const CommandRun run = RunWithFakeModule({"--version"});
  EXPECT_EQ(run.status, korvid::kExitSuccess);
  // The literals are joined at compile time, so TARVELO_VERSION has to be a string literal itself.
  EXPECT_EQ(run.out, "tarvelo-probe " TARVELO_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

// Returns "Path|Filename" for each JSON line, and any other line as it is.
std::vector<std::string> ProbedTargets(const std::string& jsonLines) {
  constexpr std::string_view kName = R"({"Filename":")";
  constexpr std::string_view kPath = R"(","Path":")";
  std::vector<std::string> targets;
  std::istringstream lines(jsonLines);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t path = line.find(kPath);
    // rfind with position 0 can match only at the start, so this is a prefix test. A line of
    // another shape is kept as it is, so an unexpected line fails the comparison and does not
    // vanish.
    if (line.rfind(kName, 0) != 0 || path == std::string::npos) {
      targets.push_back(line);
      continue;
    }
    // For {"Filename":"b.avi","Path":"/a","Inputs":2 the name starts at 13 and kPath is found at
    // 18. The path then starts at 28 and ends at 30, which gives "/a|b.avi". The values are not
    // unescaped.
    const std::size_t pathEnd = line.find(R"(",)", path + kPath.size());
    targets.push_back(line.substr(path + kPath.size(), pathEnd - path - kPath.size()) + "|" +
                      line.substr(kName.size(), path - kName.size()));
  }
  return targets;
}

TEST_F(ProbeCommand, ListedPathsAreProbedOneALine) {
  // The space in "c d.wav" does not split the path, and a name without a folder is probed in ".".
  // The last path makes the module raise, hence the failing status.
  const CommandRun run =
      RunWithFakeModule({"--json", "--files-from", "-"}, "/a/b.avi\nc d.wav\n\n/a/raise\n");
  EXPECT_EQ(run.status, korvid::kExitCallFailed);
  // An empty line is an empty path; the line break after the last path starts no other.
  EXPECT_EQ(ProbedTargets(run.out),
            (std::vector<std::string>{"/a|b.avi", ".|c d.wav", ".|", "/a|raise"}));
}

TEST_F(ProbeCommand, NulSeparatedPathsMayHoldLineBreaks) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL inside the string; a plain literal would end there and lose the
  // second path. That path has no NUL after it and is still probed.
  const CommandRun run =
      RunWithFakeModule({"--json", "-0", "--files-from", "-"}, "/a/x\ny.avi\0/b/z.avi"s);
  EXPECT_EQ(run.status, korvid::kExitSuccess);
  // The raw string holds a backslash and an n, because the JSON line shows the line break escaped.
  EXPECT_EQ(ProbedTargets(run.out), (std::vector<std::string>{R"(/a|x\ny.avi)", "/b|z.avi"}));
}

TEST_F(ProbeCommand, ListedNamesGoWithTheFolder) {
  // With --folder a listed name is passed on whole: "a/b.avi" keeps its slash and is not split
  // into a folder and a name.
  const CommandRun run =
      RunWithFakeModule({"--json", "--folder", "/m", "--files-from", "-"}, "a/b.avi\nc");
  EXPECT_EQ(run.status, korvid::kExitSuccess);
  EXPECT_EQ(ProbedTargets(run.out), (std::vector<std::string>{"/m|a/b.avi", "/m|c"}));
}

TEST_F(ProbeCommand, AnEmptyListProbesNothing) {
  // The input is empty by default. A list without paths is a success, unlike a command line
  // without a PATH, and stderr stays empty because the module was never called and registered no
  // callback.
  const CommandRun run = RunWithFakeModule({"--json", "--files-from", "-"});
  EXPECT_EQ(run.status, korvid::kExitSuccess);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST_F(ProbeCommand, ReadsTheListFromAFile) {
  const std::filesystem::path list = std::filesystem::path(testing::TempDir()) / "probe_list.txt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the command reads it.
  std::ofstream(list) << "/a/one.avi\n/a/two.avi\n";
  const CommandRun run = RunWithFakeModule({"--json", "--files-from", list.string()});
  // Removed before the checks, so a failed expectation leaves no file behind.
  std::filesystem::remove(list);
  EXPECT_EQ(run.status, korvid::kExitSuccess);
  EXPECT_EQ(ProbedTargets(run.out), (std::vector<std::string>{"/a|one.avi", "/a|two.avi"}));
}

// A list of files that fails, and what the command says about it.
struct ListFailureCase {
  const char* label;
  const char* list;
  const char* problem;
};

void PrintTo(const ListFailureCase& row, std::ostream* out) { *out << row.label; }

class ListFailure : public ReleasesEverything<testing::TestWithParam<ListFailureCase>> {};

TEST_P(ListFailure, EndsTheRunAsAUsageError) {
  const CommandRun run = RunWithFakeModule({"--files-from", GetParam().list});
  EXPECT_EQ(run.status, korvid::kExitUsage);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, GetParam().problem);  // and no module was called
}

// The first list fails to open, and its ESC byte is shown escaped. The second is a folder, which
// can be opened for reading on Linux but then fails to read, so it has a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListFailure,
    testing::Values(ListFailureCase{"Missing", "/nowhere/list\x1b.txt",
                                    "tarvelo-probe: cannot open the list of files "
                                    "'/nowhere/list\\x1b.txt': No such file or directory.\n"},
                    ListFailureCase{"Folder", "/",
                                    "tarvelo-probe: the list of files '/' could not be read.\n"}),
    [](const testing::TestParamInfo<ListFailureCase>& info) {
      // The label, not the list, names the test: GoogleTest allows no slashes or control
      // characters in a name.
      return std::string(info.param.label);
    });

// A list on standard input with a path that the command refuses, what it probes before the
// path and what it says about the path.
struct RefusedPathCase {
  const char* label;
  std::vector<std::string> options;
  std::string list;
  // Targets in the "Path|Filename" form of ProbedTargets. Paths ahead of the refused one have been
  // probed and written by then, because the list is worked through as it is read.
  std::vector<std::string> probed;
  std::string problem;
};

void PrintTo(const RefusedPathCase& row, std::ostream* out) { *out << row.label; }

class RefusedListedPath : public ReleasesEverything<testing::TestWithParam<RefusedPathCase>> {};

TEST_P(RefusedListedPath, StopsTheRunAsAUsageErrorNamingThePath) {
  std::vector<std::string> arguments = {"--json", "--files-from", "-"};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  const CommandRun run = RunWithFakeModule(arguments, GetParam().list);
  EXPECT_EQ(run.status, korvid::kExitUsage);
  EXPECT_EQ(ProbedTargets(run.out), GetParam().probed);
  // The fake module registers its unload callback on its first call.
  const std::string unloaded =
      GetParam().probed.empty() ? "" : "Fake:unloaded: The first callback ran.\n";
  // The problem is reported first and the module unloaded after it. With nothing probed no
  // callback was registered, so the problem stands alone. The usage text is not shown for a fault
  // in the list.
  EXPECT_EQ(run.err, "tarvelo-probe: " + GetParam().problem + "\n" + unloaded);
}

// The longest path that a list may hold, of 4096 bytes.
constexpr std::size_t kLongestPathBytes = 4096;
// "/a/" takes 3 bytes and the x's the other 4093. Adding the "y" in the cases below makes 4097,
// one byte too many.
const std::string kLongestPath = "/a/" + std::string(kLongestPathBytes - 3, 'x');

// The explicit lengths keep the NULs: "/a/one.avi" and its NUL are 11 bytes, and the three lines
// of NulInLine are 36. NulInLongLine breaks both rules, with 4097 bytes that are NULs, and the NUL
// is what gets reported. Later paths in a list are not probed.
INSTANTIATE_TEST_SUITE_P(
    Lists, RefusedListedPath,
    testing::Values(
        RefusedPathCase{"LongLine",
                        {},
                        "/a/one.avi\n" + kLongestPath + "y\n/a/two.avi\n",
                        {"/a|one.avi"},
                        "line 2 of the list of files '-' is longer than 4096 bytes."},
        RefusedPathCase{"LongLastLine",
                        {},
                        "/a/one.avi\n" + kLongestPath + "y",
                        {"/a|one.avi"},
                        "line 2 of the list of files '-' is longer than 4096 bytes."},
        RefusedPathCase{
            "LongNulEndedPath",
            {"-0"},
            std::string("/a/one.avi\0", 11) + kLongestPath + "y" + std::string("\0/a/two.avi", 11),
            {"/a|one.avi"},
            "path 2 of the list of files '-' is longer than 4096 bytes."},
        RefusedPathCase{"NulInLine",
                        {},
                        std::string("/a/one.avi\n/a/two\0.avi\n/a/three.avi\n", 36),
                        {"/a|one.avi"},
                        "line 2 of the list of files '-' holds a NUL byte (-0 reads paths that NUL "
                        "bytes end)."},
        RefusedPathCase{"NulInLongLine",
                        {},
                        std::string(kLongestPathBytes + 1, '\0'),
                        {},
                        "line 1 of the list of files '-' holds a NUL byte (-0 reads paths that NUL "
                        "bytes end)."}),
    [](const testing::TestParamInfo<RefusedPathCase>& info) {
      return std::string(info.param.label);
    });

TEST_F(ProbeCommand, APathOfTheLongestLengthIsProbedWhole) {
  for (const char separator : {'\n', '\0'}) {
    std::vector<std::string> arguments = {"--json", "--files-from", "-"};
    if (separator == '\0') arguments.push_back("-0");
    // The separator is appended as a char, so '\0' becomes a real byte of the input. The first
    // path ends at a separator and the second at the end of input, which covers both ways for a
    // path to end.
    const CommandRun run = RunWithFakeModule(arguments, kLongestPath + separator + kLongestPath);
    EXPECT_EQ(run.status, korvid::kExitSuccess) << run.err;
    // Dropping the 3 bytes of "/a/" leaves the file name of 4093 bytes.
    const std::string target = "/a|" + kLongestPath.substr(3);
    EXPECT_EQ(ProbedTargets(run.out), (std::vector<std::string>{target, target}));
  }
}

TEST(ModulePath, DefaultsToTheModuleInstalledBesideTheProgram) {
  EXPECT_EQ(korvid::DefaultModulePath(), std::filesystem::path(MODULE_FOLDER) / "tarvelo.so");
}

// Arguments for the built program and the exit status they give.
struct ExitCase {
  const char* label;
  // Shell text, not a list of words: it may hold quotes and redirections, such as the "</dev/null"
  // of EmptyList.
  std::string arguments;
  int status;
};

void PrintTo(const ExitCase& row, std::ostream* out) { *out << row.label; }

class ProgramExit : public testing::TestWithParam<ExitCase> {};

TEST_P(ProgramExit, MatchesTheOutcome) {
  const std::string command =
      std::string("'") + TARVELO_PROBE_PATH + "' " + GetParam().arguments + " >/dev/null 2>&1";
  // std::system gives a wait status, not an exit status, so WEXITSTATUS has a meaning only once
  // WIFEXITED has held.
  const int result = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(result)) << command;
  EXPECT_EQ(WEXITSTATUS(result), GetParam().status) << command;
}

// The quotes let the path hold spaces, and the trailing space lets a row append its arguments
// directly.
const std::string kFake = std::string("--module '") + FAKE_MODULE_PATH + "' ";

// The statuses are written as numbers, so changing the value of a kExit constant fails here even
// though the tests above would still pass. Help and Version succeed without a module or a path.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ProgramExit,
    testing::Values(ExitCase{"Struct", kFake + "/a/b.avi", 0},
                    ExitCase{"Raised", kFake + "/a/b.avi /a/raise", 1},
                    ExitCase{"Thrown", kFake + "--json throwInt", 1}, ExitCase{"NoPath", kFake, 2},
                    ExitCase{"UnknownOption", kFake + "--fast x.avi", 2},
                    ExitCase{"FolderWithoutFolder", kFake + "--folder", 2},
                    ExitCase{"MissingModule", "--module /nowhere/tarvelo.so x.avi", 2},
                    ExitCase{"Help", "--help", 0}, ExitCase{"Version", "--version", 0},
                    ExitCase{"EmptyList", kFake + "-0 --files-from - </dev/null", 0},
                    ExitCase{"MissingList", kFake + "--files-from /nowhere/list", 2}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.label); });

// The sanitizers reserve more address space than the limit below leaves.
#if !defined(__SANITIZE_ADDRESS__)

// A list that never ends, in a line that never ends, the shell command that writes it to the
// program's standard input, and what the program says about it.
struct EndlessListCase {
  const char* label;
  std::string listing;  // the list's writer and the program's list options
  const char* problem;
};

void PrintTo(const EndlessListCase& row, std::ostream* out) { *out << row.label; }

class EndlessList : public testing::TestWithParam<EndlessListCase> {};

// The built program's address space, in KiB: a few times what it needs, far below what a line
// read whole would take before the limit stopped it.
constexpr int kAddressSpaceKiB = 64 * 1024;

TEST_P(EndlessList, IsRefusedAtItsFirstPathWithinABoundedAddressSpace) {
  // The parentheses make a subshell, so the limit holds for everything in the listing. The order
  // of the redirections matters: stderr is pointed at the pipe first, and only then is stdout
  // discarded. The other way round both would be lost.
  const std::string command = "(ulimit -v " + std::to_string(kAddressSpaceKiB) + "; " +
                              GetParam().listing + ") 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string err;
  // c is an int so that EOF differs from a byte of 0xFF. Reading to the end before pclose also
  // keeps the program from blocking on a full pipe.
  for (int c; (c = std::fgetc(pipe)) != EOF;) err += static_cast<char>(c);
  const int result = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(result)) << command;
  // A pipeline exits with the status of its last command, which is the program. That yes and tr
  // are cut off when it stops reading does not count.
  EXPECT_EQ(WEXITSTATUS(result), korvid::kExitUsage) << err;
  EXPECT_EQ(err, std::string("tarvelo-probe: ") + GetParam().problem + "\n");
}

// exec replaces the shell with the program, so no extra shell stays in between. kFake ends in a
// space, so options can follow directly.
const std::string kProgram = std::string("exec '") + TARVELO_PROBE_PATH + "' " + kFake;
// yes writes "y" lines without end and tr deletes the line breaks, leaving one endless line. The
// doubled backslash is for C++; tr receives \n.
const std::string kEndlessLine = "yes | tr -d '\\n' | ";

// /dev/zero has no line breaks either, but its first byte is already a NUL, so it is refused for
// that and not for its length. With -0 the message counts paths instead of lines.
INSTANTIATE_TEST_SUITE_P(
    Lists, EndlessList,
    testing::Values(
        EndlessListCase{"Zeros", kProgram + "--files-from /dev/zero",
                        "line 1 of the list of files '/dev/zero' holds a NUL byte (-0 reads paths "
                        "that NUL bytes end)."},
        EndlessListCase{"Line", kEndlessLine + kProgram + "--files-from -",
                        "line 1 of the list of files '-' is longer than 4096 bytes."},
        EndlessListCase{"NulEndedPath", kEndlessLine + kProgram + "-0 --files-from -",
                        "path 1 of the list of files '-' is longer than 4096 bytes."}),
    [](const testing::TestParamInfo<EndlessListCase>& info) {
      return std::string(info.param.label);
    });

#endif

}  // namespace
}  // namespace tarvelo::test
