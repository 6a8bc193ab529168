// Small files that write_hostile_media.py generates at test time: numbers that overflow a
// reader's arithmetic give no duration (0 with the duration warning).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/host/json_writer.h"
#include "tests/hostile/through_module.h"
#include "tests/support/case_label.h"
#include "tests/support/probe_call.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr char kDurationWarning[] = "Could not get duration of stream.";

// The generated files, written once for every test of this program.
const fs::path& HostileFolder() {
  static const auto folder = [] {
    auto scratch = std::make_unique<testsupport::ScratchFolder>();
    const std::string command = std::string("'") + TARVELO_PYTHON + "' '" +
                                TARVELO_HOSTILE_MEDIA_WRITER + "' '" + scratch->path().string() +
                                "'";
    // The tests of the files that it did not write fail, naming the file.
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
    return scratch;
  }();
  return folder->path();
}

class OverflowingFile : public ThroughModule<testing::TestWithParam<const char*>> {};

TEST_P(OverflowingFile, GivesNoDurationWithTheWarning) {
  {
    const korvid::CallOutcome outcome =
        testsupport::ProbeOnce(Module(), {HostileFolder().string(), GetParam()});
    const json answer = json::parse(korvid::CallOutcomeJson(outcome));
    ASSERT_FALSE(answer.contains("error")) << answer.dump();
    EXPECT_EQ(answer["Duration"], 0) << answer.dump();
    ASSERT_EQ(answer["warnings"].size(), 1u) << answer.dump();
    EXPECT_EQ(answer["warnings"][0]["message"], kDurationWarning);
  }
  EXPECT_EQ(testsupport::LeftAlive(), "");
}

INSTANTIATE_TEST_SUITE_P(Matroska, OverflowingFile,
                         testing::Values("block_duration_max.mkv", "two_block_durations_max.mkv",
                                         "late_block_duration_max.mkv",
                                         "pcm_float_huge_layout.mkv"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return testsupport::CaseLabel(info.param);
                         });

}  // namespace
