// Real files through the loader and the module, as a user probes them: every fixture of the
// manifest (tests/data/fixtures.json) against the answer that it gives for Linux, compared as
// tarvelo-probe's JSON line (keys in order, numbers exact).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "runtime/host/command_line.h"
#include "runtime/host/json_writer.h"
#include "runtime/host/module_loader.h"
#include "runtime/host/zy_access.h"
#include "tests/support/files/case_label.h"
#include "tests/support/files/media_files.h"
#include "tests/support/scripted_platform/live_counts.h"

namespace tarvelo::test {
namespace {

using nlohmann::ordered_json;

const std::filesystem::path kFixtureFolder = TARVELO_FIXTURE_DIR;

class Fixture : public testing::TestWithParam<ManifestEntry> {
 protected:
  static void SetUpTestSuite() {
    module_ = std::make_unique<korvid::LoadedModule>(TARVELO_MODULE_PATH);
  }
  static void TearDownTestSuite() {
    module_.reset();
    EXPECT_EQ(Live(), LiveCounts{});
  }

  static std::unique_ptr<korvid::LoadedModule> module_;
};

std::unique_ptr<korvid::LoadedModule> Fixture::module_;

// Returns the answer with Path, the folder given: after Filename when the answer is a struct,
// and first, after the Filename given, when it is an error.
ordered_json WithPath(const ordered_json& answer, const korvid::ProbeTarget& target) {
  ordered_json withPath = ordered_json::object();
  if (answer.contains("error")) {
    withPath["Filename"] = target.name;
    withPath["Path"] = target.folder;
  }
  for (const auto& [key, value] : answer.items()) {
    withPath[key] = value;
    if (key == "Filename") withPath["Path"] = target.folder;
  }
  return withPath;
}

TEST_P(Fixture, GivesTheAnswerOfTheManifest) {
  const korvid::ProbeTarget target = {GetParam().path.parent_path().string(),
                                      GetParam().path.filename().string()};
  const korvid::ArrayOwner folder(zyCreateString(target.folder.c_str()));
  const korvid::ArrayOwner name(zyCreateString(target.name.c_str()));
  const zyArray* inputs[] = {folder.get(), name.get()};
  {
    const korvid::CallOutcome outcome = module_->Call(inputs, 1);
    EXPECT_EQ(ordered_json::parse(korvid::CallOutcomeJson(outcome, target)),
              WithPath(ordered_json::parse(GetParam().answer), target));
  }
  EXPECT_EQ(Live(), LiveCounts{});
  EXPECT_EQ(korvid::LiveHostBlocks(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Manifest, Fixture, testing::ValuesIn(ReadFixtureManifest(kFixtureFolder)),
                         [](const testing::TestParamInfo<ManifestEntry>& info) {
                           return CaseLabel(info.param.label);
                         });

// Returns true for the files of the fixture folders that are not fixtures: their notes, the
// manifest and the scripts that write the fixtures.
bool IsFolderNote(const std::filesystem::path& file) {
  return file.filename() == "README.md" || file.filename() == "fixtures.json" ||
         file.extension() == ".sh" || file.extension() == ".py";
}

TEST(FixtureManifest, ListsEveryFileOfTheFixtureFoldersOnce) {
  std::set<std::string> listed;
  for (const ManifestEntry& entry : ReadFixtureManifest(kFixtureFolder)) {
    EXPECT_TRUE(listed.insert(entry.label).second) << entry.label << " is listed twice";
    if (entry.absent)
      EXPECT_FALSE(std::filesystem::exists(entry.path)) << entry.label << " is absent, yet exists";
    else
      EXPECT_TRUE(std::filesystem::is_regular_file(entry.path)) << entry.label << " is missing";
  }
  for (const auto& file : std::filesystem::recursive_directory_iterator(kFixtureFolder)) {
    if (!file.is_regular_file() || IsFolderNote(file.path())) continue;
    const std::string label = file.path().lexically_relative(kFixtureFolder).generic_string();
    EXPECT_TRUE(listed.contains(label)) << label << " has no entry in fixtures.json";
  }
}

}  // namespace
}  // namespace tarvelo::test
