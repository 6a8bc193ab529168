// The names that the graph printer writes beside raw codes: statuses, identifiers and wave
// format tags, each as the report writes it.
#include "tools/graph/code_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/scripted_platform/live_counts.h"
#include "tools/graph/json_text.h"

namespace tarvelo::test {
namespace {

// Data1 is read from its lowest byte up: 0x48 'H', 0x32 '2', 0x36 '6', 0x34 '4'. The other twelve
// bytes are the tail shared by four-character subtypes, so the name is built from the code, with
// no table row.
constexpr GUID kFourccGuidH264 = {
    0x34363248, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
// It has the same tail, but the lowest byte of Data1 is 0xFF, above the last printable character
// 0x7E, so no four-character name is made.
constexpr GUID kWaveTagGuidAac = {
    0x000000FF, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
// Data2 and Data3 differ from the shared tail and no table row matches, which leaves the
// identifier without a name.
constexpr GUID kUnknownGuid = {
    0x12345678, 0x9ABC, 0xDEF0, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}};

struct NameCase {
  const char* label;
  // A plain function pointer, so a row's lambda must capture nothing. The call is put off until
  // the test body runs.
  std::string (*written)();
  const char* expected;
};

// GoogleTest finds this overload through the row's namespace and prints the label instead of the
// raw bytes of the struct.
void PrintTo(const NameCase& row, std::ostream* out) { *out << row.label; }

class NamesBesideCodes : public testing::TestWithParam<NameCase> {};

TEST_P(NamesBesideCodes, KeepTheCodeAndAddTheName) {
  EXPECT_EQ(GetParam().written(), GetParam().expected);
  EXPECT_EQ(Live(), LiveCounts{});
}

// The JSON writers put quotes round their text and WaveTagText does not, so only the tag rows
// expect bare text. A code without a name drops the parentheses as well, except for wave tags,
// which show UNKNOWN. Labels become test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, NamesBesideCodes,
    testing::Values(
        NameCase{"FileNotFound", [] { return JsonStatus(VFW_E_NOT_FOUND); },
                 "\"0x80040216 (The file or object could not be found.)\""},
        NameCase{"CannotRender", [] { return JsonStatus(VFW_E_CANNOT_RENDER); },
                 "\"0x80040218 (No combination of filters could be found to render the "
                 "stream.)\""},
        NameCase{"SystemStatus",
                 [] { return JsonStatus(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)); },
                 "\"0x80070002 (The system cannot find the file.)\""},
        NameCase{"StatusWithoutText", [] { return JsonStatus(S_FALSE); }, "\"0x00000001\""},
        NameCase{"MajorType", [] { return JsonGuid(MEDIATYPE_Video); },
                 "\"{73646976-0000-0010-8000-00AA00389B71} (MEDIATYPE_Video)\""},
        NameCase{"Subtype", [] { return JsonGuid(MEDIASUBTYPE_RGB24); },
                 "\"{E436EB7D-524F-11CE-9F53-0020AF0BA770} (MEDIASUBTYPE_RGB24)\""},
        NameCase{"FormatType", [] { return JsonGuid(FORMAT_VideoInfo); },
                 "\"{05589F80-C356-11CE-BF01-00AA0055595A} (FORMAT_VideoInfo)\""},
        NameCase{"NullFormatType", [] { return JsonGuid(GUID_NULL); },
                 "\"{00000000-0000-0000-0000-000000000000} (GUID_NULL)\""},
        NameCase{"FourccSubtype", [] { return JsonGuid(kFourccGuidH264); },
                 "\"{34363248-0000-0010-8000-00AA00389B71} (FOURCC 'H264')\""},
        NameCase{"WaveTagSubtype", [] { return JsonGuid(kWaveTagGuidAac); },
                 "\"{000000FF-0000-0010-8000-00AA00389B71}\""},
        NameCase{"UnknownGuid", [] { return JsonGuid(kUnknownGuid); },
                 "\"{12345678-9ABC-DEF0-1234-56789ABCDEF0}\""},
        NameCase{"PcmTag", [] { return WaveTagText(0x0001); }, "0x0001 (PCM)"},
        NameCase{"Mp3Tag", [] { return WaveTagText(0x0055); }, "0x0055 (MPEGLAYER3)"},
        NameCase{"AacTagHasNoName", [] { return WaveTagText(0x00FF); }, "0x00FF (UNKNOWN)"},
        NameCase{"ExtensibleTag", [] { return WaveTagText(0xFFFE); }, "0xFFFE (UNKNOWN)"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tarvelo::test
