// MultiByteToWideChar with the code pages that are UTF-8 here: sizes, surrogate pairs, and
// the bytes that are not UTF-8 with the last error they leave.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/media_api.h"

namespace tarvelo::test {
namespace {

// One valid text and its UTF-16 form. When textBytes is -1, wide must hold the terminating zero as
// well, because the conversion counts and writes it; with a byte count there is none.
struct Utf8Case {
  const char* label;
  std::string bytes;
  int textBytes;  // -1: up to and including the terminator
  std::u16string wide;
};

class Utf8Conversion : public ::testing::TestWithParam<Utf8Case> {};

// Follows the usual two calls: a null buffer of size 0 asks for the size, then a buffer of that
// size takes the text. The first call uses CP_UTF8 and the second CP_ACP, so the row also shows
// that both code pages agree.
TEST_P(Utf8Conversion, GivesTheSizeAndThenTheText) {
  const Utf8Case& c = GetParam();
  const int needed = MultiByteToWideChar(CP_UTF8, 0, c.bytes.c_str(), c.textBytes, nullptr, 0);
  // Fatal, because the second call is told that the buffer holds this many units while it is sized
  // from the expected text.
  ASSERT_EQ(needed, static_cast<int>(c.wide.size()));
  // The filler makes a unit that the call left unwritten show up in the comparison.
  std::u16string out(c.wide.size(), u'?');
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, c.bytes.c_str(), c.textBytes, out.data(), needed),
            needed);
  EXPECT_EQ(out, c.wide);
}

// The length 4 for u"abc" takes in the literal's own zero. A code point above U+FFFF needs two
// units: for U+1D11E, subtracting 0x10000 leaves 0xD11E, whose upper bits 0x34 give 0xD834 and
// whose lower ten bits 0x11E give 0xDD1E.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Conversion,
    ::testing::Values(Utf8Case{"AsciiWithTerminator", "abc", -1, std::u16string(u"abc", 4)},
                      Utf8Case{"AsciiCounted", "abc", 2, u"ab"},
                      Utf8Case{"TwoBytes", "\xC3\xA9", -1, std::u16string(u"\u00E9", 2)},
                      Utf8Case{"ThreeBytes", "\xE2\x82\xAC", 3, u"\u20AC"},
                      Utf8Case{"FourBytesBecomeASurrogatePair", "\xF0\x9D\x84\x9E", 4,
                               u"\xD834\xDD1E"},
                      Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", 4, u"\xDBFF\xDFFF"},
                      Utf8Case{"EmptyWithTerminator", "", -1, std::u16string(1, u'\0')}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return info.param.label; });

struct InvalidCase {
  const char* label;
  std::string bytes;
};

class Utf8Rejection : public ::testing::TestWithParam<InvalidCase> {};

// Both the size request and the real conversion must refuse the bytes, so a caller learns of bad
// text before it allocates anything.
TEST_P(Utf8Rejection, FailsWithNoUnicodeTranslation) {
  const std::string& bytes = GetParam().bytes;
  const int length = static_cast<int>(bytes.size());
  // Cleared before each call, so that the error read afterwards can only come from that call.
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  // Eight units are more than a row can need, the longest having five bytes, so a lack of room
  // cannot be the cause of the failure.
  WCHAR out[8] = {};
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, out, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

// \xF4\x90\x80\x80 directly follows \xF4\x8F\xBF\xBF, the highest code point accepted above.
// Surrogate and TruncatedAtTheEnd begin with valid letters, so a good start must not lead to a
// partial result.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Rejection,
    ::testing::Values(InvalidCase{"OverlongTwoBytes", "\xC0\xAF"},
                      InvalidCase{"OverlongThreeBytes", "\xE0\x80\xAF"},
                      InvalidCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF"},
                      InvalidCase{"Surrogate", "a\xED\xA0\x80"},
                      InvalidCase{"TruncatedAtTheEnd", "ab\xE2\x82"},
                      InvalidCase{"TruncatedBeforeAscii", "\xE2\x82z"},
                      InvalidCase{"BeyondTheLastCodePoint", "\xF4\x90\x80\x80"},
                      InvalidCase{"LoneContinuationByte", "\x80"},
                      InvalidCase{"ByteThatNeverLeads", "\xF8\x88\x80\x80\x80"}),
    [](const ::testing::TestParamInfo<InvalidCase>& info) { return info.param.label; });

// The text needs four units with its terminator but the call is told of three. The array really
// has four, so the last x shows a write beyond the stated size.
TEST(MultiByteToWideChar, RefusesTooSmallABufferAndWritesNothingPastIt) {
  WCHAR out[4] = {u'x', u'x', u'x', u'x'};
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, out, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(out[3], u'x');
}

// The pair and the terminator need three units; counting the character as one would make two seem
// enough.
TEST(MultiByteToWideChar, CountsASurrogatePairAsTwoUnitsOfTheBuffer) {
  WCHAR out[2] = {};
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9D\x84\x9E", -1, out, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(MultiByteToWideChar, RefusesOtherCodePagesAndBadSizes) {
  WCHAR out[4];
  // Each row spoils one argument: the code page, the source, a length of 0, a length of -2, and a
  // null buffer with a size above 0. The plus turns each lambda into a function pointer, which
  // gives the list a single element type.
  for (const auto& call :
       {+[](WCHAR* o) { return MultiByteToWideChar(1252, 0, "a", -1, o, 4); },
        +[](WCHAR* o) { return MultiByteToWideChar(CP_ACP, 0, nullptr, -1, o, 4); },
        +[](WCHAR* o) { return MultiByteToWideChar(CP_ACP, 0, "a", 0, o, 4); },
        +[](WCHAR* o) { return MultiByteToWideChar(CP_ACP, 0, "a", -2, o, 4); },
        +[](WCHAR*) { return MultiByteToWideChar(CP_ACP, 0, "a", -1, nullptr, 4); }}) {
    SetLastError(0);
    EXPECT_EQ(call(out), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

TEST(LastError, IsKeptPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  // Starts at 1, so that the 0 expected below must have been stored by the thread. The join makes
  // it readable here.
  DWORD other = 1;
  std::thread([&] { other = GetLastError(); }).join();
  EXPECT_EQ(other, 0u);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

}  // namespace
}  // namespace tarvelo::test
