// Small files that write_hostile_media.py generates at test time: numbers that overflow a
// reader's arithmetic give no duration (0 with the duration warning), and no file, whatever
// tables it claims, makes a probe's process hold more than 64 MiB.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/host/json_writer.h"
#include "tests/hostile/through_module.h"
#include "tests/support/files/case_label.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/probe/probe_call.h"

namespace tarvelo::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr long kPeakResidentLimitKib = 64 * 1024;
// The address sanitizer's shadow memory and quarantine hold far more than the probe itself, so
// a sanitizer build checks the answers only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakIsTheProbes = false;
#else
constexpr bool kPeakIsTheProbes = true;
#endif
constexpr std::uintmax_t kLargestInputBytes = std::uintmax_t{1} << 20;
constexpr char kDurationWarning[] = "Could not get duration of stream.";

// The generated files, written once for every test of this program.
const fs::path& HostileFolder() {
  static const auto folder = [] {
    auto scratch = std::make_unique<ScratchFolder>();
    const std::string command = std::string("'") + TARVELO_PYTHON + "' '" +
                                TARVELO_HOSTILE_MEDIA_WRITER + "' '" + scratch->path().string() +
                                "'";
    // The tests of the files that it did not write fail, naming the file.
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
    return scratch;
  }();
  return folder->path();
}

std::vector<std::string> HostileFiles() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(HostileFolder()))
    names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

class OverflowingFile : public ThroughModule<testing::TestWithParam<const char*>> {};

TEST_P(OverflowingFile, GivesNoDurationWithTheWarning) {
  {
    const korvid::ProbeTarget target = {HostileFolder().string(), GetParam()};
    const korvid::CallOutcome outcome = ProbeOnce(Module(), target);
    const json answer = json::parse(korvid::CallOutcomeJson(outcome, target));
    ASSERT_FALSE(answer.contains("error")) << answer.dump();
    EXPECT_EQ(answer["Duration"], 0) << answer.dump();
    ASSERT_EQ(answer["warnings"].size(), 1u) << answer.dump();
    EXPECT_EQ(answer["warnings"][0]["message"], kDurationWarning);
  }
  EXPECT_EQ(LeftAlive(), "");
}

INSTANTIATE_TEST_SUITE_P(Matroska, OverflowingFile,
                         testing::Values("block_duration_max.mkv", "two_block_durations_max.mkv",
                                         "late_block_duration_max.mkv",
                                         "pcm_float_huge_layout.mkv"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return CaseLabel(info.param);
                         });

// What one run of the probe command gave: its output, how it ended and its peak resident set.
struct ChildRun {
  std::string output;
  int status = 0;
  long peakResidentKib = 0;
};

ChildRun RunProbeCommand(const fs::path& file) {
  ChildRun run;
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    execl(TARVELO_PROBE_COMMAND, TARVELO_PROBE_COMMAND, "--json", file.c_str(), nullptr);
    _exit(127);
  }
  close(pipe_ends[1]);
  char buffer[4096];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof(buffer))) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(got));
  close(pipe_ends[0]);
  rusage usage{};
  if (child < 0 || wait4(child, &run.status, 0, &usage) != child) return run;
  run.peakResidentKib = usage.ru_maxrss;
  return run;
}

class HostileFile : public testing::TestWithParam<std::string> {};

TEST_P(HostileFile, IsProbedWithin64MiBAndGivesAStructOrAnError) {
  const fs::path file = HostileFolder() / GetParam();
  ASSERT_LT(fs::file_size(file), kLargestInputBytes);
  const ChildRun run = RunProbeCommand(file);
  ASSERT_TRUE(WIFEXITED(run.status)) << "the probe ended with status " << run.status;
  EXPECT_LE(WEXITSTATUS(run.status), 1);
  EXPECT_GT(run.peakResidentKib, 0);
  if (kPeakIsTheProbes) {
    EXPECT_LT(run.peakResidentKib, kPeakResidentLimitKib);
  }
  const json answer = json::parse(run.output, nullptr, false);
  ASSERT_TRUE(answer.is_object()) << run.output;
  if (answer.contains("error")) {
    EXPECT_TRUE(answer["error"]["identifier"].get<std::string>().starts_with("KORVID:tarvelo:"))
        << run.output;
  } else {
    EXPECT_EQ(answer["Filename"], GetParam()) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Generated, HostileFile, testing::ValuesIn(HostileFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return CaseLabel(info.param);
                         });

}  // namespace
}  // namespace tarvelo::test
