// Compares a platform reader with the libavformat reader on the same file.
#include "tests/support/readers/reader_comparison.h"

#include <gtest/gtest.h>

#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/fixture_file.h"
#include "tests/support/readers/in_memory_file.h"
#include "tests/support/readers/layout_difference.h"
#include "tests/support/readers/memory_source.h"

namespace tarvelo::test {

std::string NameOfFixtureCase(const testing::TestParamInfo<FixtureCase>& info) {
  return TestNameOfFixture(info.param.name);
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BuiltFileCase.
void PrintTo(const BuiltFileCase& row, std::ostream* out) { *out << row.name; }

void ExpectTheSameLayoutOfFixture(LayoutReader reader, ReferenceView view, const std::string& name,
                                  bool ownReader) {
  MemorySource file(LoadFixture(name));
  mediaplatform::ContainerLayout own{};
  const HRESULT ownStatus = reader(file, own);
  EXPECT_TRUE(file.ReadsStayedInside());
  mediaplatform::ContainerLayout reference{};
  const std::string path = std::string(TARVELO_TEST_DATA_DIR) + "/" + name;
  // Runs even for a fixture the reader leaves alone, but its status is judged only when the reader
  // takes the file.
  const HRESULT referenceStatus = ReadLayoutCleanly(path, reference);

  if (!ownReader) {
    EXPECT_EQ(ownStatus, VFW_E_UNKNOWN_FILE_TYPE);
    return;
  }
  // ASSERT_EQ returns from this function on failure, so the layouts are compared only once both
  // reads have succeeded.
  ASSERT_EQ(ownStatus, S_OK);
  ASSERT_EQ(referenceStatus, S_OK);
  // An empty difference means that the layouts agree; view changes only the reference, never the
  // reader's own result.
  EXPECT_EQ(LayoutDifference(own, view(reference)), "");
}

void ExpectTheStatusOfBuiltFile(LayoutReader reader, ReferenceView view, const Bytes& bytes,
                                HRESULT status, std::size_t streams) {
  MemorySource file(bytes);
  mediaplatform::ContainerLayout layout;
  // A marker that a failing reader must leave in place; the else branch below checks it.
  layout.splitterName = u"untouched";
  EXPECT_EQ(reader(file, layout), status);
  EXPECT_TRUE(file.ReadsStayedInside());
  if (SUCCEEDED(status)) {
    EXPECT_EQ(layout.streams.size(), streams);
    mediaplatform::ContainerLayout reference{};
    // The reference reads the same bytes through a descriptor, so a built file needs no path under
    // the test data.
    ASSERT_EQ(ReadDescriptorCleanly(InMemoryFile(bytes).get(), reference), S_OK);
    EXPECT_EQ(LayoutDifference(layout, view(reference)), "");
  } else {
    EXPECT_EQ(layout.splitterName, u"untouched");
  }
}

void ExpectTheSameLayoutButTheDuration(LayoutReader reader, const Bytes& bytes,
                                       REFERENCE_TIME ownDuration,
                                       REFERENCE_TIME referenceDuration) {
  MemorySource file(bytes);
  mediaplatform::ContainerLayout own{};
  ASSERT_EQ(reader(file, own), S_OK);
  EXPECT_TRUE(file.ReadsStayedInside());
  EXPECT_EQ(own.duration, ownDuration);
  mediaplatform::ContainerLayout reference{};
  ASSERT_EQ(ReadDescriptorCleanly(InMemoryFile(bytes).get(), reference), S_OK);
  EXPECT_EQ(reference.duration, referenceDuration);
  // Both durations have been checked by now, so making them equal leaves LayoutDifference to
  // report everything else. Doing this before the check of referenceDuration would hide a wrong
  // reference value.
  reference.duration = own.duration;
  EXPECT_EQ(LayoutDifference(own, reference), "");
}

}  // namespace tarvelo::test
