// The joined path's automation string: sized to the path's UTF-16 length and owned by the one
// owner it is handed to. Its failures are the probe driver's tests.
#include "module/owners/wide_path.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/scripted_platform/live_counts.h"
#include "tests/support/scripted_platform/platform_fixture.h"

namespace tarvelo::test {
namespace {

class WidePath : public PlatformFixture {};

struct ConversionCase {
  const char* label;
  const char* path;
  std::u16string wide;
};

class WidePathConversion : public WidePath, public testing::WithParamInterface<ConversionCase> {};

// The length is the UTF-16 units of the path, a character outside the basic plane taking two,
// and the terminator follows them.
TEST_P(WidePathConversion, HoldsThePathInUtf16AndNothingMore) {
  {
    const AutomationString text = ToAutomationString(GetParam().path);
    ASSERT_NE(text.get(), nullptr);
    ASSERT_EQ(SysStringLen(text.get()), GetParam().wide.size());
    EXPECT_EQ(std::u16string(text.get(), GetParam().wide.size()), GetParam().wide);
    EXPECT_EQ(text.get()[GetParam().wide.size()], u'\0');
    EXPECT_EQ(Live().bstrs, 1);
  }
  EXPECT_EQ(Live(), LiveCounts{});
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WidePathConversion,
    testing::Values(ConversionCase{"Empty", "", u""},
                    ConversionCase{"Plain", "C:\\media\\clip.avi", u"C:\\media\\clip.avi"},
                    ConversionCase{"TwoByteCharacters", "/m\xC3\xBCsik\\f\xC3\xA9te.wav",
                                   u"/m\u00FCsik\\f\u00E9te.wav"},
                    ConversionCase{"BeyondTheBasicPlane", "/clips\\\xF0\x9F\x8E\xB5.wav",
                                   u"/clips\\\U0001F3B5.wav"}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.label; });

TEST_F(WidePath, AMoveHandsTheStringOnAndItIsFreedOnce) {
  AutomationString first = ToAutomationString("clip.avi");
  const BSTR text = first.get();
  {
    const AutomationString second(std::move(first));
    EXPECT_EQ(second.get(), text);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(Live().bstrs, 1);
  }
  EXPECT_EQ(Live(), LiveCounts{});
}

}  // namespace
}  // namespace tarvelo::test
