// Checks that the byte cursor reads fields in order in both byte orders and fails safely, for
// good, at the end of its bytes.
#include "runtime/media/readers/common/byte_cursor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "runtime/media/readers/common/fourcc.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ByteCursor;
using mediaplatform::Fourcc;

constexpr std::array<BYTE, 19> kFields = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                          0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E,
                                          0x0F, 'm',  'o',  'o',  'v'};

TEST(ByteCursor, ReadsFieldsInTheOrderOfTheLayout) {
  ByteCursor big(kFields);
  EXPECT_EQ(big.U8(), 0x01);
  EXPECT_EQ(big.Be16(), 0x0203);
  EXPECT_EQ(big.Be24(), 0x040506u);
  EXPECT_EQ(big.Be32(), 0x0708090Au);
  EXPECT_EQ(big.Offset(), 10u);
  big.Skip(5);
  EXPECT_EQ(big.Code(), Fourcc("moov"));
  EXPECT_TRUE(big.Ok());
  EXPECT_EQ(big.Remaining(), 0u);

  ByteCursor little(kFields);
  EXPECT_EQ(little.Le16(), 0x0201);
  EXPECT_EQ(little.Le32(), 0x06050403u);
  EXPECT_EQ(little.Le64(), 0x0E0D0C0B0A090807u);
  EXPECT_TRUE(little.Ok());

  ByteCursor wide(kFields);
  EXPECT_EQ(wide.Be64(), 0x0102030405060708u);
}

TEST(ByteCursor, TakesBoundedSpans) {
  ByteCursor cursor(kFields);
  cursor.Skip(15);
  EXPECT_TRUE(cursor.Has(4));
  EXPECT_FALSE(cursor.Has(5));
  const std::span<const BYTE> code = cursor.Take(4);
  ASSERT_EQ(code.size(), 4u);
  EXPECT_EQ(code.data(), kFields.data() + 15);
  EXPECT_TRUE(cursor.Take(0).empty());
  EXPECT_TRUE(cursor.Ok());

  ByteCursor rest(kFields);
  rest.Skip(17);
  EXPECT_EQ(rest.Rest().size(), 2u);
  EXPECT_TRUE(rest.Ok());
}

// A read past the end takes nothing, and every read after it fails too: a field read after a
// short one is never taken from the wrong place.
TEST(ByteCursor, FailsForGoodAtTheEnd) {
  struct ShortRead {
    const char* name;
    void (*read)(ByteCursor&);
  };
  const ShortRead reads[] = {
      {"Be64", [](ByteCursor& c) { EXPECT_EQ(c.Be64(), 0u); }},
      {"Le32", [](ByteCursor& c) { EXPECT_EQ(c.Le32(), 0u); }},
      {"Skip", [](ByteCursor& c) { c.Skip(5); }},
      {"Take", [](ByteCursor& c) { EXPECT_TRUE(c.Take(5).empty()); }},
  };
  for (const ShortRead& read : reads) {
    SCOPED_TRACE(read.name);
    ByteCursor cursor(std::span<const BYTE>(kFields).first(3));
    cursor.Skip(0);
    read.read(cursor);
    EXPECT_FALSE(cursor.Ok());
    EXPECT_FALSE(cursor.Has(0));
    EXPECT_EQ(cursor.Remaining(), 0u);
    EXPECT_EQ(cursor.U8(), 0u);
    EXPECT_EQ(cursor.Be16(), 0u);
    EXPECT_TRUE(cursor.Rest().empty());
  }
  ByteCursor empty(std::span<const BYTE>{});
  EXPECT_EQ(empty.U8(), 0u);
  EXPECT_FALSE(empty.Ok());
}

}  // namespace
}  // namespace tarvelo::test
