// Every media fixture, cut short and with bytes overwritten, probed through the loader and the
// module: each copy gives a struct or one of the module's errors and leaves nothing alive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/hostile/damaged_copies.h"
#include "tests/hostile/fixture_files.h"
#include "tests/hostile/through_module.h"
#include "tests/support/case_label.h"
#include "tests/support/media_files.h"
#include "tests/support/outcome_fault.h"
#include "tests/support/probe_call.h"
#include "tests/support/scratch_folder.h"

namespace {

using hostile::DamagedCopy;

class DamagedFixture : public ThroughModule<testing::TestWithParam<testsupport::MediaFile>> {};

TEST_P(DamagedFixture, GivesAStructOrAModuleErrorAndReleasesEverything) {
  const std::filesystem::path name = GetParam().path.filename();
  const testsupport::ScratchFolder folder;
  for (const DamagedCopy& copy : hostile::DamagedCopies(hostile::ReadBytes(GetParam().path))) {
    SCOPED_TRACE(copy.label);
    folder.Write(name, copy.bytes);
    {
      const korvid::CallOutcome outcome =
          testsupport::ProbeOnce(Module(), {folder.path().string(), name.string()});
      EXPECT_EQ(testsupport::OutcomeFault(outcome), "");
    }
    EXPECT_EQ(testsupport::LeftAlive(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFixture,
                         testing::ValuesIn(testsupport::FixtureFiles(TARVELO_FIXTURE_DIR)),
                         [](const testing::TestParamInfo<testsupport::MediaFile>& info) {
                           return testsupport::CaseLabel(info.param.label);
                         });

}  // namespace
