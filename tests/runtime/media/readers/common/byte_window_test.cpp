// Checks that a held run of a file's bytes is read with one read and answers only reads that
// lie inside it.
#include "runtime/media/readers/common/byte_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/memory_source.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ByteWindow;

// Each row asks a loaded window for a range and says whether it must be answered. Two further
// tests cover loads that fail or have nothing to read. The memory source records the reads made of
// it, which shows what a load asked for.
struct WindowReadCase {
  const char* name;
  std::uint64_t offset;
  std::size_t count;
  bool held;
};

class WindowRead : public testing::TestWithParam<WindowReadCase> {};

// A window over bytes 100 to 110 of a 200-byte file answers only reads inside them.
TEST_P(WindowRead, AnswersOnlyFromTheHeldBytes) {
  Bytes bytes(200);
  // Each byte holds its own offset, unique because 200 is below 256, so a copy from the wrong
  // place shows.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(i);
  MemorySource file(bytes);
  ByteWindow window;
  ASSERT_TRUE(window.Load(file, 100, 110));
  // Load takes a begin and an end, while the recorded read is an offset and a count.
  EXPECT_EQ(file.Reads(), (std::vector<ByteRange>{{100, 10}}));
  // Size is the end offset of the held run, not its 10 bytes.
  EXPECT_EQ(window.Size(), 110u);
  // The cap avoids allocating the largest count. That row passes a count far beyond this buffer,
  // so it must be refused before anything is copied.
  Bytes into(std::min<std::size_t>(GetParam().count, 16), 0xFF);
  EXPECT_EQ(window.Read(GetParam().offset, into.data(), GetParam().count), GetParam().held);
  if (GetParam().held) {
    for (std::size_t i = 0; i < into.size(); ++i) EXPECT_EQ(into[i], GetParam().offset + i);
  }
}

// The limit rows guard against wrapping: the largest offset plus 1 is 0, which would look like an
// end inside the window.
INSTANTIATE_TEST_SUITE_P(
    Edges, WindowRead,
    testing::Values(
        WindowReadCase{"Whole", 100, 10, true}, WindowReadCase{"LastByte", 109, 1, true},
        WindowReadCase{"NothingAtTheEnd", 110, 0, true}, WindowReadCase{"ByteBefore", 99, 1, false},
        WindowReadCase{"ByteAfter", 110, 1, false},
        WindowReadCase{"RunningPastTheEnd", 105, 6, false},
        WindowReadCase{"NothingPastTheEnd", 111, 0, false},
        WindowReadCase{"OffsetAtTheLimit", std::numeric_limits<std::uint64_t>::max(), 1, false},
        WindowReadCase{"CountAtTheLimit", 100, std::numeric_limits<std::size_t>::max(), false}),
    [](const testing::TestParamInfo<WindowReadCase>& info) { return info.param.name; });

TEST(ByteWindowLoad, RefusesBytesPastTheFileAndHoldsNone) {
  MemorySource file(Bytes(64));
  ByteWindow window;
  EXPECT_FALSE(window.Load(file, 32, 65));
  BYTE into = 0;
  EXPECT_FALSE(window.Read(32, &into, 1));
  EXPECT_FALSE(file.ReadsStayedInside());
}

TEST(ByteWindowLoad, ReadsNothingForAnEmptyRun) {
  MemorySource file(Bytes(64));
  ByteWindow window;
  EXPECT_TRUE(window.Load(file, 40, 40));
  // An end before the begin counts as empty; 20 - 40 unsigned would be a huge count.
  EXPECT_TRUE(window.Load(file, 40, 20));
  EXPECT_TRUE(file.Reads().empty());
  BYTE into = 0;
  EXPECT_FALSE(window.Read(40, &into, 1));
}

}  // namespace
}  // namespace tarvelo::test
