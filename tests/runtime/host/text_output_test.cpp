// Texts and numbers as the command writes them: JSON strings, terminal-safe text, numbers.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "runtime/host/json_writer.h"
#include "runtime/host/number_text.h"
#include "runtime/host/readable_writer.h"

namespace {

// One text and how each writer shows it.
struct TextCase {
  const char* label;
  std::string text;
  std::string json;      // AppendJsonString, quotes included
  std::string readable;  // PrintableText, line breaks kept
};

void PrintTo(const TextCase& row, std::ostream* out) { *out << row.label; }

class TextEscaping : public testing::TestWithParam<TextCase> {};

TEST_P(TextEscaping, JsonStringKeepsUtf8AndEscapesTheRest) {
  std::string out;
  korvid::AppendJsonString(out, GetParam().text);
  EXPECT_EQ(out, GetParam().json);
}

TEST_P(TextEscaping, PrintableTextKeepsUtf8LettersAndEscapesTheRest) {
  EXPECT_EQ(korvid::PrintableText(GetParam().text, true), GetParam().readable);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, TextEscaping,
    testing::Values(
        TextCase{"Plain", "Clip 1.avi", "\"Clip 1.avi\"", "Clip 1.avi"},
        TextCase{"QuoteAndBackslash", "a\"b\\c", R"("a\"b\\c")", "a\"b\\c"},
        TextCase{"LineBreakAndTab", "one\n\ttwo", R"("one\n\ttwo")", "one\n\\x09two"},
        TextCase{"ControlCharacter", "a\x01z", R"("a\u0001z")", "a\\x01z"},
        TextCase{"Delete", "a\x7Fz", "\"a\x7Fz\"", "a\\x7fz"},
        TextCase{"NonAsciiLetter", "Ca\xC3\xB1on \xE6\x97\xA5", "\"Ca\xC3\xB1on \xE6\x97\xA5\"",
                 "Ca\xC3\xB1on \xE6\x97\xA5"},
        TextCase{"FourByteLetter", "\xF0\x9F\x8E\xAC", "\"\xF0\x9F\x8E\xAC\"",
                 "\xF0\x9F\x8E\xAC"},
        TextCase{"InvalidByte", "caf\xE9", R"("caf\u00e9")", "caf\\xe9"},
        TextCase{"TruncatedSequence", "\xE6\x97", R"("\u00e6\u0097")", "\\xe6\\x97"},
        TextCase{"OverlongSlash", "\xC0\xAF", R"("\u00c0\u00af")", "\\xc0\\xaf"},
        TextCase{"Surrogate", "\xED\xA0\x80", R"("\u00ed\u00a0\u0080")", "\\xed\\xa0\\x80"},
        TextCase{"C1Control", "\xC2\x9B", "\"\xC2\x9B\"", "\\xc2\\x9b"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.label); });

TEST(PrintableText, EscapesLineBreaksInValues) {
  EXPECT_EQ(korvid::PrintableText("a\nb", false), "a\\x0ab");
}

// One double and its shortest text.
struct NumberCase {
  const char* label;
  double value;
  const char* text;
};

void PrintTo(const NumberCase& row, std::ostream* out) { *out << row.label; }

class NumberFormatting : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormatting, IsTheShortestTextThatReadsBack) {
  EXPECT_EQ(korvid::NumberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, NumberFormatting,
    testing::Values(NumberCase{"Half", 1.5, "1.5"}, NumberCase{"Whole", 3, "3"},
                    NumberCase{"Negative", -0.25, "-0.25"}, NumberCase{"Huge", 1e300, "1e+300"},
                    NumberCase{"Tenth", 0.1, "0.1"}, NumberCase{"Zero", 0, "0"},
                    NumberCase{"Duration", 12.345678901234567, "12.345678901234567"},
                    NumberCase{"Infinity", -std::numeric_limits<double>::infinity(), "-Inf"},
                    NumberCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "NaN"}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.label); });

}  // namespace
