// Every media fixture, cut short and with bytes overwritten, probed through the loader and the
// module: each copy gives a struct or one of the module's errors and leaves nothing alive.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "tests/hostile/damaged_copies.h"
#include "tests/hostile/fixture_files.h"
#include "tests/hostile/module_probe.h"
#include "tests/hostile/scratch_folder.h"
#include "tests/hostile/through_module.h"

namespace {

using hostile::DamagedCopy;

class DamagedFixture : public ThroughModule<testing::TestWithParam<std::filesystem::path>> {};

TEST_P(DamagedFixture, GivesAStructOrAModuleErrorAndReleasesEverything) {
  const std::filesystem::path name = GetParam().filename();
  const hostile::ScratchFolder folder;
  for (const DamagedCopy& copy : hostile::DamagedCopies(hostile::ReadBytes(GetParam()))) {
    SCOPED_TRACE(copy.label);
    folder.Write(name, copy.bytes);
    {
      const korvid::CallOutcome outcome =
          hostile::ProbeFile(Module(), folder.path().string(), name.string());
      EXPECT_EQ(hostile::OutcomeFault(outcome), "");
    }
    EXPECT_EQ(hostile::LeftAlive(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFixture,
                         testing::ValuesIn(hostile::MediaFixtures(TARVELO_FIXTURE_DIR)),
                         [](const testing::TestParamInfo<std::filesystem::path>& info) {
                           std::string label;
                           for (char c : info.param.filename().string())
                             if (std::isalnum(static_cast<unsigned char>(c))) label += c;
                           return label;
                         });

}  // namespace
