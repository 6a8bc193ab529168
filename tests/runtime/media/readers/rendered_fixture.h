// Renders a fixture through the platform as the module asks for it, for the tests that show a
// platform reader's graph built without libavformat.
#ifndef TARVELO_TESTS_RUNTIME_MEDIA_READERS_RENDERED_FIXTURE_H_
#define TARVELO_TESTS_RUNTIME_MEDIA_READERS_RENDERED_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/media/readers/render_file.h"
#include "tests/runtime/media/platform_test.h"

namespace tarvelo::test {

// A fixture (a path under tests/data), the status of its RenderFile, and the graph's filters,
// last added first, as the graph enumerates them.
struct RenderedFixture {
  const char* name;
  HRESULT status;
  std::vector<std::u16string> filters;
};

// Renders the fixture and checks the status, the filters and a positive duration.
inline void ExpectRenderedFixture(const RenderedFixture& row) {
  auto graph = NewGraph(&mediaplatform::RenderPath);
  const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + row.name;
  EXPECT_EQ(graph->RenderFile(Ascii16(path).c_str(), nullptr), row.status) << row.name;
  EXPECT_EQ(FilterNamesOf(*graph.get()), row.filters) << row.name;
  LONGLONG duration = 0;
  EXPECT_EQ(graph->GetDuration(&duration), S_OK);
  EXPECT_GT(duration, 0) << row.name;
}

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_RUNTIME_MEDIA_READERS_RENDERED_FIXTURE_H_
