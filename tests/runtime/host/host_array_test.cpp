// Host arrays: classes, sizes, texts, struct fields and who owns what.
#include <gtest/gtest.h>

#include <string>

#include "platform/host_api.h"
#include "runtime/host/host_error.h"
#include "runtime/host/zy_access.h"
#include "tests/runtime/host/releases_everything.h"

namespace tarvelo::test {
namespace {

using korvid::ArrayOwner;
using HostArray = ReleasesEverything<>;

// Returns a 1-by-1 struct with the fields B, A and C, in that order.
ArrayOwner MakeStruct() {
  // The names are out of alphabetical order, so a struct that sorted its fields would fail
  // StructKeepsTheGivenFieldOrder.
  const char* names[] = {"B", "A", "C"};
  return ArrayOwner(zyCreateStructMatrix_730(1, 1, 3, names));
}

TEST_F(HostArray, EmptyTextGivesTheEmptyCharacterArray) {
  const ArrayOwner empty(zyCreateString(""));
  EXPECT_EQ(zyGetClassID(empty.get()), zyCHAR_CLASS);
  // An empty text is 0-by-0, not 1-by-0. A text of n bytes is otherwise one row of n columns, so
  // "ab" is 1-by-2.
  EXPECT_EQ(zyGetM(empty.get()), 0u);
  EXPECT_EQ(zyGetN(empty.get()), 0u);
  EXPECT_TRUE(zyIsEmpty(empty.get()));
  const ArrayOwner text(zyCreateString("ab"));
  EXPECT_EQ(zyGetM(text.get()), 1u);
  EXPECT_EQ(zyGetN(text.get()), 2u);
  EXPECT_FALSE(zyIsEmpty(text.get()));
}

TEST_F(HostArray, KeepsHighBytesOfText) {
  // Six bytes go in and six must come back. 0xE9 and 0xFF are negative where char is signed, so a
  // widening that kept the sign must still narrow to the same bytes.
  const ArrayOwner text(zyCreateString("caf\xE9\x01\xFF"));
  EXPECT_EQ(korvid::CharArrayBytes(text.get()), "caf\xE9\x01\xFF");
}

TEST_F(HostArray, ConvertsTextIntoCountedHostMemory) {
  const ArrayOwner text(zyCreateString("folder"));
  char* copy = zyArrayToString(text.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "folder");
  // The copy is a counted block of its own, separate from the array, and stays counted until
  // zyFree takes it back.
  EXPECT_EQ(korvid::LiveHostBlocks(), 1u);
  zyFree(copy);
  const ArrayOwner number(zyCreateDoubleScalar(2));
  // An array that holds no characters gives null, so there is no block to free here.
  EXPECT_EQ(zyArrayToString(number.get()), nullptr);
}

TEST_F(HostArray, DoublesHoldTheirValueOrNothing) {
  const ArrayOwner scalar(zyCreateDoubleScalar(-0.25));
  EXPECT_EQ(zyGetClassID(scalar.get()), zyDOUBLE_CLASS);
  // -0.25 is a power of two with a sign, which a double holds exactly, so plain equality is
  // enough.
  EXPECT_EQ(zyGetPr(scalar.get())[0], -0.25);
  const ArrayOwner empty(zyCreateDoubleMatrix_730(0, 0, zyREAL));
  EXPECT_EQ(zyGetClassID(empty.get()), zyDOUBLE_CLASS);
  EXPECT_TRUE(zyIsEmpty(empty.get()));
}

TEST_F(HostArray, StructKeepsTheGivenFieldOrder) {
  const ArrayOwner record = MakeStruct();
  EXPECT_EQ(zyGetClassID(record.get()), zySTRUCT_CLASS);
  ASSERT_EQ(zyGetNumberOfFields(record.get()), 3);
  EXPECT_STREQ(zyGetFieldNameByNumber(record.get(), 0), "B");
  EXPECT_STREQ(zyGetFieldNameByNumber(record.get(), 1), "A");
  EXPECT_STREQ(zyGetFieldNameByNumber(record.get(), 2), "C");
  // With three fields the last index is 2. Index 3 gives null and raises no error.
  EXPECT_EQ(zyGetFieldNameByNumber(record.get(), 3), nullptr);
  EXPECT_EQ(zyGetField(record.get(), 0, "A"), nullptr);  // unset
}

TEST_F(HostArray, StructOwnsItsValuesAndReplacesThem) {
  ArrayOwner record = MakeStruct();
  zySetField_730(record.get(), 0, "A", zyCreateString("first"));
  // Setting a field that already has a value destroys the old one. If it were only overwritten,
  // the count below would be 4.
  zySetField_730(record.get(), 0, "A", zyCreateString("second"));
  zySetField_730(record.get(), 0, "C", zyCreateDoubleScalar(3));
  EXPECT_EQ(korvid::LiveArrays(), 3u);  // the struct and its two values: "first" is gone
  EXPECT_EQ(korvid::CharArrayBytes(zyGetField(record.get(), 0, "A")), "second");
  // Destroying the struct takes the two remaining values with it, so the count falls from 3 to 0.
  record.reset();
  EXPECT_EQ(korvid::LiveArrays(), 0u);
}

TEST_F(HostArray, NestedStructsAreDestroyedWithTheirOwner) {
  ArrayOwner outer = MakeStruct();
  ArrayOwner inner = MakeStruct();
  zySetField_730(inner.get(), 0, "B", zyCreateString("deep"));
  // release() passes the inner struct to the outer one. With get() instead, both the inner owner
  // and the outer struct would destroy it.
  zySetField_730(outer.get(), 0, "B", inner.release());
  EXPECT_EQ(korvid::LiveArrays(), 3u);
}

TEST_F(HostArray, UnknownFieldIsAHostErrorAndTheValueIsNotLeaked) {
  const ArrayOwner record = MakeStruct();
  try {
    // The scalar exists before zySetField_730 looks for the field, so the callee has to destroy it
    // on failure too. The single live array counted below is the struct.
    zySetField_730(record.get(), 0, "Missing", zyCreateDoubleScalar(1));
    ADD_FAILURE() << "zySetField_730 returned";
  } catch (const korvid::HostError& error) {
    EXPECT_EQ(error.identifier(), "KORVID:noSuchField");
    EXPECT_EQ(error.message(), "zySetField_730: the struct has no field named \"Missing\".");
  }
  EXPECT_EQ(korvid::LiveArrays(), 1u);
}

TEST_F(HostArray, DuplicateFieldNamesAreAHostError) {
  const char* names[] = {"A", "A"};
  EXPECT_THROW(zyCreateStructMatrix_730(1, 1, 2, names), korvid::HostError);
}

TEST_F(HostArray, FreeingForeignMemoryIsAHostError) {
  char local = 0;
  // The address of a local never came from zyMalloc, and the host reports that as an error.
  EXPECT_THROW(zyFree(&local), korvid::HostError);
}

}  // namespace
}  // namespace tarvelo::test
