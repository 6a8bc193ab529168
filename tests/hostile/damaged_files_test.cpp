// Every media fixture, cut short and with bytes overwritten, probed through the loader and the
// module: each copy gives a struct or one of the module's errors and leaves nothing alive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/hostile/damaged_copies.h"
#include "tests/hostile/fixture_files.h"
#include "tests/hostile/through_module.h"
#include "tests/support/files/case_label.h"
#include "tests/support/files/media_files.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/probe/outcome_fault.h"
#include "tests/support/probe/probe_call.h"

namespace tarvelo::test {
namespace {

class DamagedFixture : public ThroughModule<testing::TestWithParam<MediaFile>> {};

TEST_P(DamagedFixture, GivesAStructOrAModuleErrorAndReleasesEverything) {
  const std::filesystem::path name = GetParam().path.filename();
  const ScratchFolder folder;
  for (const DamagedCopy& copy : DamagedCopies(ReadBytes(GetParam().path))) {
    SCOPED_TRACE(copy.label);
    folder.Write(name, copy.bytes);
    {
      const korvid::CallOutcome outcome =
          ProbeOnce(Module(), {folder.path().string(), name.string()});
      EXPECT_EQ(OutcomeFault(outcome), "");
    }
    EXPECT_EQ(LeftAlive(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFixture,
                         testing::ValuesIn(FixtureFiles(TARVELO_FIXTURE_DIR)),
                         [](const testing::TestParamInfo<MediaFile>& info) {
                           return CaseLabel(info.param.label);
                         });

}  // namespace
}  // namespace tarvelo::test
