// Texts and numbers as the command writes them: JSON strings, terminal-safe text, numbers.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "runtime/host/number_text.h"
#include "runtime/host/readable_writer.h"
#include "runtime/text/json_string.h"

namespace tarvelo::test {
namespace {

// One text and how each writer shows it.
struct TextCase {
  // Becomes part of the test's name, so it must be unique within the suite and hold only letters,
  // digits or underscores, as GoogleTest requires.
  const char* label;
  // The rows fill this from string literals, so a text ends at its first zero byte.
  std::string text;
  std::string json;      // tarvelo::text::AppendJsonString, quotes included
  std::string readable;  // PrintableText, line breaks kept
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it a failure would print the members, control characters included.
void PrintTo(const TextCase& row, std::ostream* out) { *out << row.label; }

class TextEscaping : public testing::TestWithParam<TextCase> {};

// The writer appends, so the string starts empty and the comparison covers the whole output with
// its quotes.
TEST_P(TextEscaping, JsonStringKeepsUtf8AndEscapesTheRest) {
  std::string out;
  tarvelo::text::AppendJsonString(out, GetParam().text);
  EXPECT_EQ(out, GetParam().json);
}

// The true keeps line breaks but nothing else of that kind: in "one\n\ttwo" the break stays and
// the tab becomes \x09.
TEST_P(TextEscaping, PrintableTextKeepsUtf8LettersAndEscapesTheRest) {
  EXPECT_EQ(korvid::PrintableText(GetParam().text, true), GetParam().readable);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, TextEscaping,
    testing::Values(
        TextCase{"Plain", "Clip 1.avi", "\"Clip 1.avi\"", "Clip 1.avi"},
        TextCase{"QuoteAndBackslash", "a\"b\\c", R"("a\"b\\c")", R"(a"b\\c)"},
        TextCase{"EscapeWrittenOut", "\\xff", R"("\\xff")", R"(\\xff)"},
        TextCase{"LineBreakAndTab", "one\n\ttwo", R"("one\n\ttwo")", "one\n\\x09two"},
        TextCase{"ControlCharacter", "a\x01z", R"("a\u0001z")", "a\\x01z"},
        TextCase{"Delete", "a\x7Fz", "\"a\x7Fz\"", "a\\x7fz"},
        TextCase{"NonAsciiLetter", "Ca\xC3\xB1on \xE6\x97\xA5", "\"Ca\xC3\xB1on \xE6\x97\xA5\"",
                 "Ca\xC3\xB1on \xE6\x97\xA5"},
        TextCase{"FourByteLetter", "\xF0\x9F\x8E\xAC", "\"\xF0\x9F\x8E\xAC\"", "\xF0\x9F\x8E\xAC"},
        TextCase{"InvalidByte", "caf\xE9", R"("caf\u00e9")", "caf\\xe9"},
        TextCase{"TruncatedSequence", "\xE6\x97", R"("\u00e6\u0097")", "\\xe6\\x97"},
        TextCase{"OverlongSlash", "\xC0\xAF", R"("\u00c0\u00af")", "\\xc0\\xaf"},
        TextCase{"Surrogate", "\xED\xA0\x80", R"("\u00ed\u00a0\u0080")", "\\xed\\xa0\\x80"},
        TextCase{"C1Control", "\xC2\x9B", "\"\xC2\x9B\"", "\\xc2\\x9b"},
        TextCase{"RightToLeftOverride", "evil\xE2\x80\xAEvaw.exe", "\"evil\xE2\x80\xAEvaw.exe\"",
                 "evil\\xe2\\x80\\xaevaw.exe"},
        TextCase{"ZeroWidthSpace", "a\xE2\x80\x8Bz", "\"a\xE2\x80\x8Bz\"", "a\\xe2\\x80\\x8bz"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.label); });

// With false the line break is escaped too, so a value stays on its own line of the display; the
// suite above covers true.
TEST(PrintableText, EscapesLineBreaksInValues) {
  EXPECT_EQ(korvid::PrintableText("a\nb", false), "a\\x0ab");
}

// Returns every byte of a text as \xhh.
std::string ByteEscapes(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : text) {
    // Where char is signed, 0xE9 would be -23, and shifting it would give a negative index into
    // kHex.
    const auto byte = static_cast<unsigned char>(c);
    escaped += "\\x";
    // The high half comes first: 0xE9 gives 14, so e, and then 9, which makes \xe9.
    escaped += kHex[byte >> 4];
    escaped += kHex[byte & 0x0F];
  }
  return escaped;
}

// The first and last character of each run of format characters that can hide or reorder
// text, in UTF-8.
const char* const kHidingFormatCharacters[] = {
    "\xC2\xAD",         "\xD8\x9C",         "\xE1\xA0\x8E",     "\xE2\x80\x8B",
    "\xE2\x80\x8F",     "\xE2\x80\xAA",     "\xE2\x80\xAE",     "\xE2\x81\xA0",
    "\xE2\x81\xA4",     "\xE2\x81\xA6",     "\xE2\x81\xAF",     "\xEF\xBB\xBF",
    "\xEF\xBF\xB9",     "\xEF\xBF\xBB",     "\xF0\x93\x90\xB0", "\xF0\x93\x90\xBF",
    "\xF0\x9B\xB2\xA0", "\xF0\x9B\xB2\xA3", "\xF0\x9D\x85\xB3", "\xF0\x9D\x85\xBA",
    "\xF3\xA0\x80\x81", "\xF3\xA0\x80\xA0", "\xF3\xA0\x81\xBF"};

// Their neighbours, and the format characters that show as visible signs (U+0600, U+0605,
// U+110BD): shown as they are.
const char* const kVisibleNeighbours[] = {
    "\xC2\xAC",         "\xC2\xAE",         "\xD8\x80",         "\xD8\x85",
    "\xD8\x9B",         "\xD8\x9D",         "\xE1\xA0\x8D",     "\xE1\xA0\x8F",
    "\xE2\x80\x8A",     "\xE2\x80\x90",     "\xE2\x80\xA9",     "\xE2\x80\xAF",
    "\xE2\x81\x9F",     "\xE2\x81\xA5",     "\xE2\x81\xB0",     "\xEF\xBB\xBE",
    "\xEF\xBC\x80",     "\xEF\xBF\xB8",     "\xEF\xBF\xBC",     "\xF0\x93\x90\xAF",
    "\xF0\x93\x91\x80", "\xF0\x91\x82\xBD", "\xF0\x9B\xB2\x9F", "\xF0\x9B\xB2\xA4",
    "\xF0\x9D\x85\xB2", "\xF0\x9D\x85\xBB", "\xF3\xA0\x80\x80", "\xF3\xA0\x80\x82",
    "\xF3\xA0\x80\x9F", "\xF3\xA0\x82\x80"};

// Testing both ends of a run and the characters just outside it catches a bound that is off by
// one: \xE2\x80\x8B and \xE2\x80\x8F must be escaped, \xE2\x80\x8A and \xE2\x80\x90 must stay.
TEST(PrintableText, EscapesTheFormatCharactersThatCanHideOrReorderText) {
  for (const std::string_view hiding : kHidingFormatCharacters) {
    // ByteEscapes serves twice: as the expected text, since every byte of such a character is
    // escaped, and as the failure message, since the character itself could not be seen there.
    EXPECT_EQ(korvid::PrintableText(hiding, true), ByteEscapes(hiding)) << ByteEscapes(hiding);
  }
  for (const std::string_view visible : kVisibleNeighbours) {
    EXPECT_EQ(korvid::PrintableText(visible, true), visible) << ByteEscapes(visible);
  }
}

// One double and its shortest text.
struct NumberCase {
  const char* label;
  double value;
  const char* text;
};

// Names the row by its label in failure output, as for TextCase.
void PrintTo(const NumberCase& row, std::ostream* out) { *out << row.label; }

class NumberFormatting : public testing::TestWithParam<NumberCase> {};

// The comparison is between texts, so the NaN row works like the others; as a double it would not
// equal itself.
TEST_P(NumberFormatting, IsTheShortestTextThatReadsBack) {
  EXPECT_EQ(korvid::NumberText(GetParam().value), GetParam().text);
}

// Tenth needs one digit although 0.1 has no exact double, while Duration needs all 17 digits to be
// told from its neighbours. A whole number gets no decimal point, and a large one an exponent with
// its sign. Infinity and NaN are words here, whereas JSON values use null for infinity.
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
}  // namespace tarvelo::test
