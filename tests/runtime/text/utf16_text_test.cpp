// UTF-16 text as UTF-8, strictly and with replacements, and every code point written as
// UTF-16 and read back.
#include "runtime/text/utf16_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/text/utf8_sequence.h"

namespace tarvelo::test {
namespace {

struct ReplacingCase {
  const char* label;
  std::u16string utf16;
  // Counts UTF-16 code units, not characters, so a limit can fall inside a surrogate pair.
  std::size_t maxUnits;
  std::string utf8;
};

class Utf16Replacing : public testing::TestWithParam<ReplacingCase> {};

TEST_P(Utf16Replacing, ConvertsUpToTheTerminatorOrTheLimit) {
  const ReplacingCase& c = GetParam();
  // Only a pointer is passed, so the conversion has to find the end itself, at the terminator or
  // at the limit.
  EXPECT_EQ(tarvelo::text::Utf16ToUtf8Replacing(c.utf16.c_str(), c.maxUnits), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Utf16Replacing,
    testing::Values(
        ReplacingCase{"Ascii", u"AVI Splitter", 128, "AVI Splitter"},
        ReplacingCase{"TwoAndThreeBytes", u"m\u00fcsik \u20ac", 128, "m\xc3\xbcsik \xe2\x82\xac"},
        ReplacingCase{"SurrogatePair", u"\U0001F3B5", 128, "\xf0\x9f\x8e\xb5"},
        ReplacingCase{"LoneHighSurrogate", std::u16string(1, u'\xd83c') + u"x", 128,
                      "\xef\xbf\xbdx"},
        ReplacingCase{"LoneLowSurrogate", std::u16string(1, u'\xdf35'), 128, "\xef\xbf\xbd"},
        ReplacingCase{"PairCutByTheLimit", u"a\U0001F3B5", 2, "a\xef\xbf\xbd"},
        ReplacingCase{"NoTerminatorWithinTheLimit", u"abcdef", 3, "abc"}),
    [](const testing::TestParamInfo<ReplacingCase>& p) { return p.param.label; });

struct StrictCase {
  const char* label;
  std::u16string utf16;
  // Empty when the text must be refused, which differs from an empty string, the right result for
  // empty text.
  std::optional<std::string> utf8;
};

class Utf16Strict : public testing::TestWithParam<StrictCase> {};

TEST_P(Utf16Strict, RefusesAnUnpairedSurrogate) {
  EXPECT_EQ(tarvelo::text::Utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

// NulIsText passes its length of 3 explicitly: this conversion goes by the length of the text, so
// a NUL is converted like any other unit instead of ending it.
INSTANTIATE_TEST_SUITE_P(
    Edges, Utf16Strict,
    testing::Values(
        StrictCase{"Empty", u"", ""},
        StrictCase{"TwoAndThreeBytes", u"m\u00fcsik \u20ac", "m\xc3\xbcsik \xe2\x82\xac"},
        StrictCase{"SurrogatePair", u"\U0001F3B5", "\xf0\x9f\x8e\xb5"},
        StrictCase{"NulIsText", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        StrictCase{"LoneHighSurrogate", std::u16string(1, u'\xd83c') + u"x", std::nullopt},
        StrictCase{"HighSurrogateAtTheEnd", u"x" + std::u16string(1, u'\xd83c'), std::nullopt},
        StrictCase{"LoneLowSurrogate", u"x" + std::u16string(1, u'\xdf35'), std::nullopt},
        StrictCase{"PairInReverse", std::u16string{u'\xdf35', u'\xd83c'}, std::nullopt}),
    [](const testing::TestParamInfo<StrictCase>& p) { return p.param.label; });

// Walks all 1,112,064 code points, 0x110000 less the 0x800 surrogates, and stops at the first that
// fails.
TEST(Utf16Text, EveryCodePointGoesToUtf16AndBackThroughUtf8) {
  for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
    // The jump comes before the code point is used, so the loop goes from 0xD7FF straight to
    // 0xE000.
    if (codePoint == 0xD800) codePoint = 0xE000;  // surrogates are no code points of their own
    char16_t units[2] = {};
    tarvelo::text::WriteUtf16(codePoint, units);
    // The count has to come from the code point, because a zero in the array may be either an
    // unused second unit or U+0000 itself.
    const auto count = static_cast<std::size_t>(tarvelo::text::Utf16Units(codePoint));
    ASSERT_EQ(count, codePoint > 0xFFFF ? 2u : 1u);
    const std::optional<std::string> utf8 = tarvelo::text::Utf16ToUtf8({units, count});
    // The result is dereferenced below, so a refused conversion must end the test here.
    ASSERT_TRUE(utf8) << std::hex << static_cast<std::uint32_t>(codePoint);
    const tarvelo::text::Utf8Sequence read = tarvelo::text::ReadUtf8Sequence(*utf8);
    // Reading back the full length shows that the UTF-8 is one sequence with nothing after it.
    ASSERT_EQ(read.length, utf8->size()) << std::hex << static_cast<std::uint32_t>(codePoint);
    ASSERT_EQ(static_cast<std::uint32_t>(read.codePoint), static_cast<std::uint32_t>(codePoint));
  }
}

}  // namespace
}  // namespace tarvelo::test
