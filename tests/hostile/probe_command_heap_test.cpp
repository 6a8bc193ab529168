// tarvelo-probe as a program with one C-heap allocation failing, at every allocation of a run
// in turn, the preloaded fault library counting them from the program's start (its static
// initialisation, the module's load, the probe, the output and the unload alike). Each run
// ends with the output of a run in plenty, or with the command's errors: never by a signal,
// never with part of a struct or a line written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/files/scratch_folder.h"
#include "tests/support/probe/output_lines.h"

extern char** environ;

namespace tarvelo::test {
namespace {

namespace fs = std::filesystem;

// How one run of the program ended, what it wrote, and what the fault library reported.
struct ProgramRun {
  bool signaled = false;
  int code = 0;  // the exit status, or the signal
  std::string out;
  std::string err;
  bool struck = false;
};

std::string FileText(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

// Runs tarvelo-probe with the arguments and the fault library preloaded, failing the
// allocation `failing` when one is given; its output goes to files in the scratch folder.
ProgramRun RunProbe(const ScratchFolder& scratch, const std::vector<std::string>& arguments,
                    std::optional<std::size_t> failing) {
  const fs::path outFile = scratch.path() / "out";
  const fs::path errFile = scratch.path() / "err";
  const fs::path reportFile = scratch.path() / "report";
  fs::remove(reportFile);
  std::vector<std::string> environment = {"LD_PRELOAD=" C_HEAP_FAULTS_PRELOAD,
                                          "TARVELO_FAIL_ALLOCATION_REPORT=" + reportFile.string()};
  if (failing) environment.push_back("TARVELO_FAIL_ALLOCATION=" + std::to_string(*failing));
  for (char** variable = environ; *variable; ++variable) {
    if (!std::string_view(*variable).starts_with("LD_PRELOAD="))
      environment.emplace_back(*variable);
  }
  std::vector<std::string> argv = {TARVELO_PROBE_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> argvPointers;
  for (std::string& argument : argv) argvPointers.push_back(argument.data());
  argvPointers.push_back(nullptr);
  std::vector<char*> environmentPointers;
  for (std::string& variable : environment) environmentPointers.push_back(variable.data());
  environmentPointers.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) {
      _exit(126);
    }
    execve(argvPointers[0], argvPointers.data(), environmentPointers.data());
    _exit(126);
  }
  ProgramRun run;
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) {
    ADD_FAILURE() << "could not run " << TARVELO_PROBE_PATH;
    return run;
  }
  run.signaled = WIFSIGNALED(status);
  run.code = run.signaled ? WTERMSIG(status) : WEXITSTATUS(status);
  run.out = FileText(outFile);
  run.err = FileText(errFile);
  run.struck = FileText(reportFile).starts_with("struck=1\n");
  return run;
}

constexpr std::string_view kOutOfMemory = "KORVID:outOfMemory";

// Returns true for an error that a call may end with when memory runs short: the host's
// out-of-memory error or one of the module's own errors.
bool IsCallError(std::string_view identifier) {
  return identifier == kOutOfMemory || identifier.starts_with("KORVID:tarvelo:");
}

// The file of a run, as the command names it: its path in a readable report, its "Filename"
// and "Path" members in a JSON line.
struct ProbedFile {
  std::string path;
  std::string jsonMembers;
};

ProbedFile FileOf(const fs::path& path) {
  return {path.string(), R"("Filename":")" + path.filename().string() + R"(","Path":")" +
                             path.parent_path().string() + '"'};
}

// Returns true for a line of the readable errors: "file: error: identifier: message" for the
// call of the file, the out-of-memory error on its own for a run that memory ended, or a line
// that continues a message (the platform's text, indented).
bool IsReportLine(const std::string& line, const ProbedFile& file) {
  if (line.starts_with("    ")) return true;
  const std::string heading = file.path + ": error: ";
  if (!line.starts_with(heading)) return line.starts_with(std::string(kOutOfMemory) + ": ");
  const std::size_t separator = line.find(": ", heading.size());
  return separator != std::string::npos &&
         IsCallError(line.substr(heading.size(), separator - heading.size()));
}

// Returns true for a JSON line that holds an error, written whole: a call's error after the
// file's members, or the out-of-memory error on its own for a run that memory ended.
bool IsJsonErrorLine(const std::string& line, const ProbedFile& file) {
  constexpr std::string_view kError = R"("error":{"identifier":")";
  constexpr std::string_view kMessage = R"(","message":")";
  const std::string callStart = "{" + file.jsonMembers + "," + std::string(kError);
  const std::string bareStart = "{" + std::string(kError);
  const bool ofTheCall = line.starts_with(callStart);
  if (!ofTheCall && !line.starts_with(bareStart)) return false;
  const std::size_t start = ofTheCall ? callStart.size() : bareStart.size();
  const std::size_t message = line.find(kMessage, start);
  if (message == std::string::npos || !line.ends_with("]}")) return false;
  const std::string identifier = line.substr(start, message - start);
  return line.find(R"("},"warnings":)", message) != std::string::npos &&
         (ofTheCall ? IsCallError(identifier) : identifier == kOutOfMemory);
}

// Describes how a run under a fault ended other than the command may end; empty when it ended
// as the run in plenty did, or with the command's errors and nothing else.
std::string RunFault(const ProgramRun& run, const ProgramRun& inPlenty, const ProbedFile& file,
                     bool json) {
  if (run.signaled) return "killed by signal " + std::to_string(run.code);
  switch (run.code) {
    case 0:
      return run.out == inPlenty.out && run.err == inPlenty.err ? "" : "exit 0 with another output";
    case 1: {
      // A struct is written whole or not at all: stdout holds the run in plenty's lines, and
      // JSON error lines.
      const std::string out = ForeignLine(run.out, inPlenty.out, [&](const std::string& line) {
        return json && IsJsonErrorLine(line, file);
      });
      if (!out.empty()) return "a foreign line on stdout: " + out;
      if (!json && !run.out.empty() && run.out != inPlenty.out)
        return "part of the struct on stdout";
      const std::string err = ForeignLine(
          run.err, inPlenty.err, [&](const std::string& line) { return IsReportLine(line, file); });
      if (!err.empty()) return "a foreign line on stderr: " + err;
      return run.err.empty() && run.out == inPlenty.out ? "exit 1 without an error" : "";
    }
    case 2:
      // The system's loader could not load the module, and said why.
      return run.out.empty() && OutputLines(run.err).size() == 1 &&
                     run.err.starts_with("KORVID:loadFailed: Could not load the module \"")
                 ? ""
                 : "exit 2 without the loader's reason alone";
    case 127:
      // The system's dynamic loader stops the process itself when it cannot allocate the
      // thread-local storage of a library it is loading: nothing of the program runs then.
      return run.out.empty() && run.err == "cannot allocate memory for thread-local data: ABORT\n"
                 ? ""
                 : "exit 127 that is not the dynamic loader's";
    default:
      return "exit " + std::to_string(run.code);
  }
}

// A fixture and the output mode.
struct SweepCase {
  const char* label;
  const char* fixture;  // relative to the fixture folder
  bool json;
};

void PrintTo(const SweepCase& row, std::ostream* out) { *out << row.label; }

class ProbeCommandHeapShortage : public testing::TestWithParam<SweepCase> {};

TEST_P(ProbeCommandHeapShortage, EveryAllocationOfARunMayFail) {
  const ScratchFolder scratch;
  const fs::path fixture = fs::path(TARVELO_FIXTURE_DIR) / GetParam().fixture;
  const ProbedFile file = FileOf(fixture);
  std::vector<std::string> arguments = {fixture.string()};
  if (GetParam().json) arguments.insert(arguments.begin(), "--json");
  const ProgramRun inPlenty = RunProbe(scratch, arguments, std::nullopt);
  ASSERT_FALSE(inPlenty.signaled);
  ASSERT_EQ(inPlenty.code, 0) << inPlenty.err;
  bool struck = true;
  for (std::size_t failing = 0; struck; ++failing) {
    const ProgramRun run = RunProbe(scratch, arguments, failing);
    struck = run.struck;
    if (!struck) {
      EXPECT_EQ(run.out, inPlenty.out) << "with no fault";
      break;
    }
    ASSERT_EQ(RunFault(run, inPlenty, file, GetParam().json), "")
        << "at allocation " << failing << "\nstdout:\n"
        << run.out << "stderr:\n"
        << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ProbeCommandHeapShortage,
                         testing::Values(SweepCase{"WavReadable", "pcm_stereo.wav", false},
                                         SweepCase{"WavJson", "pcm_stereo.wav", true},
                                         SweepCase{"Mp4Readable", "mp4/edit_list.mp4", false},
                                         SweepCase{"Mp4Json", "mp4/edit_list.mp4", true}),
                         [](const testing::TestParamInfo<SweepCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
}  // namespace tarvelo::test
