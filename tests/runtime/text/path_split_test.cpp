// The split of a path into the folder and file name that the module is given.
#include "runtime/text/path_split.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarvelo::test {
namespace {

using tarvelo::text::FolderAndName;

// One PATH and the folder and file name it gives.
struct SplitCase {
  const char* label;
  const char* path;
  FolderAndName target;
};

void PrintTo(const SplitCase& row, std::ostream* out) { *out << row.label; }

class PathSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(PathSplitting, CutsAtTheLastSeparator) {
  EXPECT_EQ(tarvelo::text::SplitPath(GetParam().path), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Edges, PathSplitting,
                         testing::Values(SplitCase{"Absolute", "/a/b.avi", {"/a", "b.avi"}},
                                         SplitCase{"Windows", "C:\\m\\x.wav", {"C:\\m", "x.wav"}},
                                         SplitCase{"Mixed", "a\\b/c.mpg", {"a\\b", "c.mpg"}},
                                         SplitCase{"BareName", "x.avi", {".", "x.avi"}},
                                         SplitCase{"TrailingSlash", "dir/", {"dir", ""}},
                                         SplitCase{"Root", "/x.avi", {"/", "x.avi"}}),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
}  // namespace tarvelo::test
