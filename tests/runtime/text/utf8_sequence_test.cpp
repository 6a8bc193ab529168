// Reading one UTF-8 sequence: every well-formed length, and each way bytes fail to be one.
#include "runtime/text/utf8_sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tarvelo::test {
namespace {

struct SequenceCase {
  const char* label;
  std::string bytes;
  char32_t codePoint;  // unread when length is 0
  // The bytes that the sequence takes, or 0 when the bytes do not start with a well-formed one.
  std::size_t length;
};

void PrintTo(const SequenceCase& row, std::ostream* out) { *out << row.label; }

class Utf8Reading : public testing::TestWithParam<SequenceCase> {};

TEST_P(Utf8Reading, ReadsOnlyTheFirstSequence) {
  const SequenceCase& c = GetParam();
  const tarvelo::text::Utf8Sequence sequence = tarvelo::text::ReadUtf8Sequence(c.bytes);
  EXPECT_EQ(sequence.length, c.length);
  // Failure shows in the length alone. A code point of 0 is no sign of it, as the Nul row reads 0
  // with a length of 1.
  if (c.length > 0) {
    EXPECT_EQ(static_cast<std::uint32_t>(sequence.codePoint),
              static_cast<std::uint32_t>(c.codePoint));
  }
}

// The overlong rows sit one below the smallest value of their length: C1 BF would give 0x7F, E0 9F
// BF 0x7FF and F0 8F BF BF 0xFFFF. Likewise ED A0 80 would give 0xD800, the first surrogate, and
// F4 90 80 80 would give 0x110000, one past the last code point. A valid row for comparison: E2 82
// AC gives 0x2000 + 0x80 + 0x2C = 0x20AC. Nul is built with a count, since a string made from the
// literal "\0" would be empty.
INSTANTIATE_TEST_SUITE_P(
    Edges, Utf8Reading,
    testing::Values(SequenceCase{"AsciiBeforeMore", "az", U'a', 1},
                    SequenceCase{"Nul", std::string(1, '\0'), 0, 1},
                    SequenceCase{"SmallestTwoBytes", "\xC2\x80", 0x80, 2},
                    SequenceCase{"ThreeBytesBeforeMore", "\xE2\x82\xACz", 0x20AC, 3},
                    SequenceCase{"LastBeforeTheSurrogates", "\xED\x9F\xBF", 0xD7FF, 3},
                    SequenceCase{"FirstAfterTheSurrogates", "\xEE\x80\x80", 0xE000, 3},
                    SequenceCase{"SmallestFourBytes", "\xF0\x90\x80\x80", 0x10000, 4},
                    SequenceCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
                    SequenceCase{"OverlongTwoBytes", "\xC1\xBF", 0, 0},
                    SequenceCase{"OverlongThreeBytes", "\xE0\x9F\xBF", 0, 0},
                    SequenceCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", 0, 0},
                    SequenceCase{"Surrogate", "\xED\xA0\x80", 0, 0},
                    SequenceCase{"BeyondTheLastCodePoint", "\xF4\x90\x80\x80", 0, 0},
                    SequenceCase{"LeadBeyondF4", "\xF5\x80\x80\x80", 0, 0},
                    SequenceCase{"LoneContinuationByte", "\x80", 0, 0},
                    SequenceCase{"TruncatedAtTheEnd", "\xE2\x82", 0, 0},
                    SequenceCase{"TruncatedBeforeAscii", "\xE2\x82z", 0, 0},
                    SequenceCase{"ByteThatNeverLeads", "\xFF", 0, 0}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.label; });

}  // namespace
}  // namespace tarvelo::test
