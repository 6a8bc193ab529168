/*
 * Checks the lookup from a media subtype identifier to its fixed display name, one identifier per
 * case. Identifiers outside the table must give "UNKNOWN" and not null.
 */
#include "module/streams/subtype_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tarvelo::test {
namespace {

struct SubtypeCase {
  const char* label;
  GUID subtype;
  const char* name;
};

// Returns the RGB24 identifier with its last byte changed.
constexpr GUID NearRgb24() {
  // Only the sixteenth byte differs from the real identifier, so a comparison that stops early
  // would still answer "RGB 24".
  GUID id = MEDIASUBTYPE_RGB24;
  id.Data4[7] = 0x71;
  return id;
}

class SubtypeNameTable : public testing::TestWithParam<SubtypeCase> {};

TEST_P(SubtypeNameTable, MatchesAllSixteenBytes) {
  const char* name = SubtypeName(GetParam().subtype);
  // Building a string_view from a null pointer is undefined, so the test must stop here on null.
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string_view(name), GetParam().name);
}

// YUY2 is "UNKNOWN" here although the video describer names it "YUY2", so that text does not come
// from this table. The row after Overlay probes the value just past the last of the consecutive
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Rows, SubtypeNameTable,
    testing::Values(SubtypeCase{"Rgb1", MEDIASUBTYPE_RGB1, "RGB Monochrome"},
                    SubtypeCase{"Rgb4", MEDIASUBTYPE_RGB4, "RGB VGA"},
                    SubtypeCase{"Rgb8", MEDIASUBTYPE_RGB8, "RGB 8"},
                    SubtypeCase{"Rgb565", MEDIASUBTYPE_RGB565, "RGB 565 (16 bit)"},
                    SubtypeCase{"Rgb555", MEDIASUBTYPE_RGB555, "RGB 555 (16 bit)"},
                    SubtypeCase{"Rgb24", MEDIASUBTYPE_RGB24, "RGB 24"},
                    SubtypeCase{"Rgb32", MEDIASUBTYPE_RGB32, "RGB 32"},
                    SubtypeCase{"Argb32", MEDIASUBTYPE_ARGB32, "ARGB 32"},
                    SubtypeCase{"Overlay", MEDIASUBTYPE_Overlay, "Overlay"},
                    SubtypeCase{"Null", GUID_NULL, "UNKNOWN"},
                    SubtypeCase{"Yuy2", MEDIASUBTYPE_YUY2, "UNKNOWN"},
                    SubtypeCase{"NextAfterOverlay", StockGuid(0xE436EB80), "UNKNOWN"},
                    SubtypeCase{"Rgb24ButTheLastByte", NearRgb24(), "UNKNOWN"}),
    [](const testing::TestParamInfo<SubtypeCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tarvelo::test
