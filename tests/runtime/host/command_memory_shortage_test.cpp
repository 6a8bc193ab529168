// tarvelo-probe's function with memory running short at every allocation of a run, in the
// command, the loader, the host runtime and the module alike: each run gives what it gives in
// plenty, or the out-of-memory error in place of what it could not make, exit status 1; no
// exception leaves it, no part of a struct or line is written, and nothing is left alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/host/probe_command.h"
#include "tests/runtime/host/releases_everything.h"
#include "tests/support/heap/allocation_faults.h"
#include "tests/support/probe/output_lines.h"

namespace tarvelo::test {
namespace {

constexpr std::string_view kOutOfMemoryReport = "KORVID:outOfMemory: ";
constexpr std::string_view kOutOfMemoryJson = R"("error":{"identifier":"KORVID:outOfMemory",)";

// The names of the files that the runs probe, all in the folder /a.
constexpr std::string_view kProbedNames[] = {"b.avi", "warn", "listed.avi", "raise"};

// What one run of the command wrote and returned, and whether an exception left it.
struct CommandRun {
  int status = 0;
  std::string out;
  std::string err;
  bool escaped = false;
};

// A stream buffer over storage of its own, which never allocates (as writing to a file needs
// no allocation): what the command writes under a fault is what it meant to write.
class FixedStreamBuffer : public std::streambuf {
 public:
  FixedStreamBuffer() { setp(storage_.data(), storage_.data() + storage_.size()); }
  std::string Text() const { return std::string(pbase(), pptr()); }

 private:
  std::array<char, 1 << 16> storage_{};
};

// The streams of one run, made before a fault is armed.
struct CommandStreams {
  std::istringstream in{"/a/listed.avi\n"};
  FixedStreamBuffer outBuffer;
  FixedStreamBuffer errBuffer;
  std::ostream out{&outBuffer};
  std::ostream err{&errBuffer};
};

// Runs the command with the fake module, a listed path on its input, while `during` lasts: it
// arms a fault around the run, which it is handed.
template <typename During>
CommandRun RunCommand(const std::vector<std::string>& arguments, During&& during) {
  CommandStreams streams;
  CommandRun run;
  during([&] {
    try {
      run.status = korvid::RunProbeCommand(arguments, streams.in, streams.out, streams.err);
    } catch (...) {
      run.escaped = true;
    }
  });
  run.out = streams.outBuffer.Text();
  run.err = streams.errBuffer.Text();
  return run;
}

// Returns true for a line of the out-of-memory error, readable or JSON, after the file of a call
// whose outcome there was no memory to write.
bool IsFileOutOfMemoryLine(const std::string& line) {
  const std::string json(kOutOfMemoryJson);
  for (const std::string_view name : kProbedNames) {
    const std::string file(name);
    if (line.starts_with("/a/" + file + ": error: " + std::string(kOutOfMemoryReport)) ||
        line.starts_with(R"({"Filename":")" + file + R"(","Path":"/a",)" + json))
      return true;
  }
  return false;
}

// Returns true for a line of the out-of-memory error, readable or JSON: on its own, for a run
// that memory ended, or after the file of a call.
bool IsOutOfMemoryLine(const std::string& line) {
  return line.starts_with(kOutOfMemoryReport) ||
         line.starts_with("{" + std::string(kOutOfMemoryJson)) || IsFileOutOfMemoryLine(line);
}

// Returns true when a line of the text is the out-of-memory error of a call, after its file.
bool NamesAFile(const std::string& text) {
  return std::ranges::any_of(OutputLines(text), IsFileOutOfMemoryLine);
}

// Returns how a run under a fault differs from what the command may give; empty when it gives
// what it gives in plenty, or an out-of-memory error and exit status 1 with no foreign line.
std::string RunFault(const CommandRun& run, const CommandRun& inPlenty) {
  if (run.escaped) return "an exception left the command";
  if (run.status == inPlenty.status && run.out == inPlenty.out && run.err == inPlenty.err)
    return "";
  const bool outOfMemory = run.out.find(kOutOfMemoryJson) != std::string::npos ||
                           run.err.find(kOutOfMemoryReport) != std::string::npos;
  if (!outOfMemory) return "the run differs from the one in plenty without an out-of-memory error";
  if (run.status != korvid::kExitCallFailed) return "exit status " + std::to_string(run.status);
  if (std::string line = ForeignLine(run.out, inPlenty.out, IsOutOfMemoryLine); !line.empty())
    return "out: " + line;
  if (std::string line = ForeignLine(run.err, inPlenty.err, IsOutOfMemoryLine); !line.empty())
    return "err: " + line;
  return "";
}

// The command's arguments, for a readable and a JSON run.
struct ShortageCase {
  const char* label;
  std::vector<std::string> arguments;
};

void PrintTo(const ShortageCase& row, std::ostream* out) { *out << row.label; }

class CommandMemoryShortage : public ReleasesEverything<testing::TestWithParam<ShortageCase>> {};

TEST_P(CommandMemoryShortage, EveryAllocationOfARunMayFail) {
  const CommandRun inPlenty = RunCommand(GetParam().arguments, [](auto&& run) { run(); });
  ASSERT_FALSE(inPlenty.escaped);
  bool struck = true;
  bool fileNamed = false;
  for (std::size_t failing = 0; struck; ++failing) {
    const CommandRun run = RunCommand(GetParam().arguments, [&](auto&& command) {
      const AllocationFault fault(failing, false);
      command();
      struck = fault.Struck();
    });
    ASSERT_EQ(RunFault(run, inPlenty), "") << "at allocation " << failing << "\nout:\n"
                                           << run.out << "err:\n"
                                           << run.err;
    fileNamed = fileNamed || NamesAFile(run.out) || NamesAFile(run.err);
  }
  // Some allocation fails in writing a call's outcome, whose error still names the file.
  EXPECT_TRUE(fileNamed);
}

// Returns the options followed by the fake module and two files, one of them warning.
std::vector<std::string> Arguments(std::vector<std::string> options) {
  options.insert(options.end(), {"--module", FAKE_MODULE_PATH, "/a/b.avi", "/a/warn"});
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CommandMemoryShortage,
    testing::Values(ShortageCase{"Readable", Arguments({})},
                    ShortageCase{"Json", Arguments({"--json"})},
                    ShortageCase{"ListedJson",
                                 {"--json", "--module", FAKE_MODULE_PATH, "--files-from", "-"}},
                    ShortageCase{"Raised", Arguments({"/a/raise"})}),
    [](const testing::TestParamInfo<ShortageCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tarvelo::test
