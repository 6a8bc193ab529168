// Checks the one walk of elements on a header format of the test's own whose headers vary in
// length, as EBML's do: a type byte, then a size byte, then, when that byte is 0xFF, a 32-bit
// size; a size byte of 0xFE runs to the end of the parent, and a type byte of 0 ends the list.
#include "runtime/media/readers/common/element_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/read_budget.h"
#include "tests/support/readers/memory_source.h"

namespace tarvelo::test {
namespace {

using mediaplatform::Element;
using mediaplatform::ElementPlace;
using mediaplatform::ElementReader;
using mediaplatform::ElementWalk;
using mediaplatform::HeldWalk;
using mediaplatform::ReadBudget;
using mediaplatform::Step;

struct TestFormat {
  static constexpr std::size_t kLeadSize = 2;
  static constexpr std::size_t kMaxHeaderSize = 6;
  static constexpr int kMaxNesting = 2;

  std::size_t HeaderSize(std::span<const BYTE> header) const {
    if (header[0] == 0) return 0;
    return header[1] == 0xFF ? 6 : 2;
  }
  std::optional<ElementPlace> Place(std::span<const BYTE> header, std::uint64_t begin,
                                    std::uint64_t limit) const {
    if (header[1] == 0xFE) return ElementPlace{.type = header[0], .end = limit};
    std::uint64_t size = header[1];
    if (header.size() == 6)
      size = std::uint64_t{header[2]} << 24 | header[3] << 16 | header[4] << 8 | header[5];
    return ElementPlace{.type = header[0], .end = begin + header.size() + size};
  }
  std::uint64_t NextAfter(const Element& element) const { return element.end; }
};

constexpr TestFormat kFormat{};

ReadBudget Unbounded() { return {.headers = std::numeric_limits<int>::max()}; }

// Walks every element between begin and end, giving each step and the element's type.
std::vector<std::pair<Step, std::uint32_t>> Steps(ElementWalk<TestFormat> walk) {
  std::vector<std::pair<Step, std::uint32_t>> steps;
  Element element;
  for (Step step; (step = walk.Next(element)) == Step::kElement;)
    steps.emplace_back(step, element.type);
  return steps;
}

TEST(ElementWalk, ReadsHeadersOfEveryLengthInFileOrder) {
  //                    short, 1 byte     long, 2 bytes                   to the end
  MemorySource file({1, 1, 'a', 2, 0xFF, 0, 0, 0, 2, 'b', 'c', 3, 0xFE, 'd', 'e'});
  ReadBudget budget = Unbounded();
  ElementReader reader(file, budget);
  ElementWalk walk(reader, kFormat, 0, file.Size());
  Element element;
  ASSERT_EQ(walk.Next(element), Step::kElement);
  EXPECT_EQ(element.type, 1u);
  EXPECT_EQ(element.body, 2u);
  EXPECT_EQ(element.end, 3u);
  EXPECT_EQ(element.depth, 1);
  ASSERT_EQ(walk.Next(element), Step::kElement);
  EXPECT_EQ(element.type, 2u);
  EXPECT_EQ(element.begin, 3u);
  EXPECT_EQ(element.body, 9u);
  EXPECT_EQ(element.Size(), 2u);
  ASSERT_EQ(walk.Next(element), Step::kElement);
  EXPECT_EQ(element.type, 3u);
  EXPECT_EQ(element.end, file.Size());
  EXPECT_EQ(walk.Next(element), Step::kEnd);
  EXPECT_TRUE(file.ReadsStayedInside());
}

// A file in memory with the reader of its bytes.
struct ReadFile {
  ReadFile(std::vector<BYTE> held, std::uint64_t size) : file(std::move(held), size) {}
  MemorySource file;
  ReadBudget budget = Unbounded();
  ElementReader reader{file, budget};
};

struct EndCase {
  const char* name;
  std::vector<BYTE> bytes;
  std::uint64_t size;  // of the file, which may hold fewer bytes than it declares
  std::vector<Step> steps;
};

TEST(ElementWalk, EndsAtAnOverrunADamagedHeaderAndAnEndingHeader) {
  const EndCase cases[] = {
      {"Overrun", {1, 1, 'a', 2, 9, 'b'}, 6, {Step::kElement, Step::kOverrun, Step::kEnd}},
      {"NoRoomForTheLongSize", {1, 0xFF, 0, 0}, 4, {Step::kEnd}},
      {"HeaderNotThere", {1, 1, 'a'}, 100, {Step::kElement, Step::kDamaged, Step::kEnd}},
      {"EndingHeader", {1, 1, 'a', 0, 1, 'b', 2, 1, 'c'}, 9, {Step::kElement, Step::kEnd}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReadFile read(c.bytes, c.size);
    ElementWalk walk(read.reader, kFormat, 0, read.file.Size());
    Element element;
    std::vector<Step> steps;
    for (std::size_t i = 0; i < c.steps.size(); ++i) steps.push_back(walk.Next(element));
    EXPECT_EQ(steps, c.steps);
  }
  // An overrun gives its declared end, for the reader to judge.
  ReadFile read({1, 1, 'a', 2, 9, 'b'}, 6);
  ElementWalk walk(read.reader, kFormat, 0, read.file.Size());
  Element element;
  walk.Next(element);
  ASSERT_EQ(walk.Next(element), Step::kOverrun);
  EXPECT_EQ(element.end, 14u);
}

TEST(ElementWalk, SpendsOneBudgetAcrossItsReaders) {
  MemorySource file({1, 0, 2, 0, 3, 0, 4, 0});
  ReadBudget budget{.headers = 3};
  ElementReader reader(file, budget);
  EXPECT_EQ(Steps(ElementWalk(reader, kFormat, 0, 4)).size(), 2u);
  MemorySource held({5, 0, 6, 0});
  ElementReader heldReader(held, budget);  // a held run of the file, on the same budget
  ElementWalk walk(heldReader, kFormat, 0, held.Size());
  Element element;
  EXPECT_EQ(walk.Next(element), Step::kElement);
  EXPECT_EQ(walk.Next(element), Step::kDamaged);

  MemorySource bytes({1, 4, 'a', 'b', 'c', 'd'});
  ReadBudget few{.headers = 1, .bytes = 5};
  ElementReader counted(bytes, few);
  ASSERT_EQ(ElementWalk(counted, kFormat, 0, bytes.Size()).Next(element), Step::kElement);
  EXPECT_FALSE(counted.ReadBody(element).has_value());  // 2 + 4 bytes pass the budget
}

TEST(ElementWalk, BoundsChildrenByTheirParentAndTheNesting) {
  // 1 holds 2, which holds 3, which holds 4: the format walks children down to depth 2.
  MemorySource file({1, 7, 2, 5, 3, 3, 4, 1, 'x', 9, 0});
  ReadBudget budget = Unbounded();
  ElementReader reader(file, budget);
  Element outer, middle, inner;
  ASSERT_EQ(ElementWalk(reader, kFormat, 0, file.Size()).Next(outer), Step::kElement);
  ElementWalk children(reader, kFormat, outer);
  ASSERT_EQ(children.Next(middle), Step::kElement);
  EXPECT_EQ(middle.depth, 2);
  EXPECT_EQ(children.Next(middle), Step::kEnd);  // 9 lies after its parent
  ASSERT_EQ(ElementWalk(reader, kFormat, outer).Next(middle), Step::kElement);
  ASSERT_EQ(ElementWalk(reader, kFormat, middle).Next(inner), Step::kElement);
  EXPECT_EQ(inner.depth, 3);
  EXPECT_EQ(ElementWalk(reader, kFormat, inner).Next(inner), Step::kTooDeep);
  // A parent's own fields are skipped, and an overrun parent is walked within its bounds.
  ElementWalk past(reader, kFormat, outer, outer.body + 2, outer.end);
  EXPECT_EQ(Steps(std::move(past)).size(), 1u);
}

TEST(HeldWalk, GivesEachChildsBodyAsASpan) {
  const std::vector<BYTE> held = {1, 1, 'a', 2, 0xFF, 0, 0, 0, 2, 'b', 'c', 3, 5, 'd'};
  HeldWalk walk(kFormat, held);
  auto child = walk.Next();
  ASSERT_EQ(child.step, Step::kElement);
  EXPECT_EQ(child.type, 1u);
  EXPECT_EQ(child.body.data(), held.data() + 2);
  EXPECT_EQ(child.body.size(), 1u);
  child = walk.Next();
  ASSERT_EQ(child.step, Step::kElement);
  EXPECT_EQ(child.type, 2u);
  EXPECT_EQ(child.body.size(), 2u);
  EXPECT_EQ(child.body.front(), 'b');
  EXPECT_EQ(walk.Next().step, Step::kOverrun);
  EXPECT_EQ(HeldWalk(kFormat, std::span(held).first(1)).Next().step, Step::kEnd);
  EXPECT_EQ(HeldWalk(kFormat, std::span(held).first(6)).Next().step, Step::kElement);
  EXPECT_EQ(HeldWalk(kFormat, std::span(held).subspan(3, 4)).Next().step, Step::kEnd);
}

}  // namespace
}  // namespace tarvelo::test
