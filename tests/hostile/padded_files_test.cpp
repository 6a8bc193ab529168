// A media file followed by a long run of zero bytes, as an interrupted download leaves one that
// was made at full size first: the probe stops within its read budget, whatever the file's
// size, and gives a struct or one of the module's errors with nothing left alive.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/hostile/through_module.h"
#include "tests/support/files/case_label.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/probe/outcome_fault.h"
#include "tests/support/probe/probe_call.h"

namespace tarvelo::test {
namespace {

// Sparse on disk: the run of zeros takes no space.
constexpr std::uintmax_t kPaddedSize = std::uintmax_t{1} << 30;

class PaddedFile : public ThroughModule<testing::TestWithParam<const char*>> {};

TEST_P(PaddedFile, IsProbedWithinTheReadBudget) {
  const ScratchFolder folder;
  const std::filesystem::path copy = folder.path() / GetParam();
  std::filesystem::copy_file(std::filesystem::path(TARVELO_FIXTURE_DIR) / "avformat" / GetParam(),
                             copy);
  std::filesystem::resize_file(copy, kPaddedSize);
  {
    const korvid::CallOutcome outcome = ProbeOnce(Module(), {folder.path().string(), GetParam()});
    EXPECT_EQ(OutcomeFault(outcome), "");
    EXPECT_FALSE(outcome.error) << outcome.error->what();
  }
  EXPECT_EQ(LeftAlive(), "");
}

// Files whose headers leave the stream facts to libavformat's stream analysis, which reads on
// through the zeros until its budget stops it.
INSTANTIATE_TEST_SUITE_P(AnalysedContainers, PaddedFile,
                         testing::Values("tone.flac", "tone.mp3", "mpeg1_system.mpg"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return CaseLabel(info.param);
                         });

}  // namespace
}  // namespace tarvelo::test
