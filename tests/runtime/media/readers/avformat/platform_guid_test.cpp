// The identifiers that the reader hands out have the platform's published values.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/media_api.h"
#include "tests/support/readers/guid_printer.h"

namespace tarvelo::test {
namespace {

struct GuidCase {
  const char* testName;
  GUID guid;
  // Compared character by character with the printed GUID, so it needs the printer's exact form:
  // upper-case digits, hyphens and no braces.
  const char* registryForm;
};

void PrintTo(const GuidCase& c, std::ostream* out) { *out << c.testName; }

class AvformatPlatformGuid : public testing::TestWithParam<GuidCase> {};

// The PrintTo called here is the overload for a GUID, not the one above for a case, so a change to
// that printer's format fails these tests too.
TEST_P(AvformatPlatformGuid, HasItsPublishedValue) {
  std::ostringstream text;
  PrintTo(GetParam().guid, &text);
  EXPECT_EQ(text.str(), GetParam().registryForm);
}

// The three MPEG-2 identifiers differ only in the last digit of their first group (2, 3 and 6), so
// a mix-up among them shows up here.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, AvformatPlatformGuid,
    testing::Values(
        GuidCase{"Mpeg1Payload", MEDIASUBTYPE_MPEG1Payload, "E436EB81-524F-11CE-9F53-0020AF0BA770"},
        GuidCase{"Mpeg2Program", MEDIASUBTYPE_MPEG2_PROGRAM,
                 "E06D8022-DB46-11CF-B4D1-00805F6CBBEA"},
        GuidCase{"Mpeg2Transport", MEDIASUBTYPE_MPEG2_TRANSPORT,
                 "E06D8023-DB46-11CF-B4D1-00805F6CBBEA"},
        GuidCase{"Mpeg2Video", MEDIASUBTYPE_MPEG2_VIDEO, "E06D8026-DB46-11CF-B4D1-00805F6CBBEA"},
        GuidCase{"Asf", MEDIASUBTYPE_Asf, "3DB80F90-9412-11D1-ADED-0000F8754B99"}),
    [](const testing::TestParamInfo<GuidCase>& info) { return info.param.testName; });

}  // namespace
}  // namespace tarvelo::test
