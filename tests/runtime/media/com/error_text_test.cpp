// AMGetErrorTextA: one sentence per status the platform returns, cut to the caller's buffer.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "platform/media_api.h"

namespace tarvelo::test {
namespace {

constexpr DWORD kBufferSize = 160;  // what the module passes

class ErrorText : public ::testing::TestWithParam<HRESULT> {};

TEST_P(ErrorText, IsOneSentenceEndingInAFullStop) {
  char buffer[kBufferSize];
  const DWORD written = AMGetErrorTextA(GetParam(), buffer, kBufferSize);
  // Fatal, because front() on an empty text below would be undefined.
  ASSERT_GT(written, 0u);
  // The returned count leaves out the terminator.
  EXPECT_EQ(written, std::strlen(buffer));
  const std::string text(buffer);
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text.front()))) << text;
  // The first full stop must also be the last character, so a sentence may not contain one inside,
  // for instance in a file extension.
  EXPECT_EQ(text.find('.'), text.size() - 1) << text;
}

// The VFW_S_ statuses are successes, yet they have a text too, so a text does not by itself mean
// failure.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ErrorText,
    ::testing::Values(VFW_E_NOT_FOUND, VFW_E_CANNOT_RENDER, VFW_E_UNSUPPORTED_STREAM,
                      VFW_E_INVALID_FILE_FORMAT, VFW_E_UNKNOWN_FILE_TYPE, VFW_E_NOT_CONNECTED,
                      VFW_E_NO_TIME_FORMAT, VFW_E_ENUM_OUT_OF_SYNC, VFW_S_PARTIAL_RENDER,
                      VFW_S_DUPLICATE_NAME, E_ACCESSDENIED, E_OUTOFMEMORY, E_FAIL, E_NOTIMPL,
                      E_NOINTERFACE, E_POINTER, E_INVALIDARG, E_UNEXPECTED, CO_E_NOTINITIALIZED,
                      CLASS_E_NOAGGREGATION, REGDB_E_CLASSNOTREG,
                      HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION),
                      HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES)));

TEST(AMGetErrorTextA, CutsTheTextToTheBuffer) {
  char full[kBufferSize];
  const DWORD length = AMGetErrorTextA(VFW_E_NOT_FOUND, full, kBufferSize);
  char small[6] = "xxxxx";
  // Six bytes take five characters and the terminator. The result is the count written, not the
  // full length, so a caller cannot see the cut from it.
  EXPECT_EQ(AMGetErrorTextA(VFW_E_NOT_FOUND, small, sizeof small), 5u);
  EXPECT_EQ(std::string(small), std::string(full, 5));
  char exact[64];
  // Leaves room for the terminator: a length of at most 63 makes length + 1 fit into 64.
  ASSERT_LT(length, sizeof exact);
  // The smallest buffer that holds everything must not lose a character.
  EXPECT_EQ(AMGetErrorTextA(VFW_E_NOT_FOUND, exact, length + 1), length);
  EXPECT_STREQ(exact, full);
}

// The stale text must be replaced by an empty one, so a caller that ignores the 0 does not show an
// old message.
TEST(AMGetErrorTextA, GivesNothingForAStatusWithoutText) {
  char buffer[kBufferSize] = "stale";
  EXPECT_EQ(AMGetErrorTextA(S_OK, buffer, kBufferSize), 0u);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(AMGetErrorTextA(MakeStatus(0x8004FFFF), buffer, kBufferSize), 0u);
}

// With a size of 0 there is no room even for a terminator, so the buffer must stay untouched,
// unlike in the test above.
TEST(AMGetErrorTextA, GivesNothingWithoutABuffer) {
  char buffer[4] = "abc";
  EXPECT_EQ(AMGetErrorTextA(E_FAIL, nullptr, kBufferSize), 0u);
  EXPECT_EQ(AMGetErrorTextA(E_FAIL, buffer, 0), 0u);
  EXPECT_STREQ(buffer, "abc");
}

}  // namespace
}  // namespace tarvelo::test
