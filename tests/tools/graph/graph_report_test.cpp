// Tests the graph printer's report on scripted graphs of the portable platform, and its JSON
// texts.
#include "tools/graph/graph_report.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/scripted_platform/live_counts.h"
#include "tests/support/scripted_platform/platform_fixture.h"
#include "tests/support/scripted_platform/scripted_graph.h"
#include "tools/graph/json_text.h"

namespace tarvelo::test {
namespace {

constexpr char kFolder[] = "C:\\media";
constexpr char kName[] = "clip.avi";
// Must stay kFolder, one backslash and kName, since the script is looked up by the joined path.
constexpr char kJoinedPath[] = "C:\\media\\clip.avi";

// The first two format bytes, 01 00, are the tag with its low byte first, 0x0001. The expected
// JSON has no key for withUnknown.
const ScriptedMediaType kPcmType{.majortype = MEDIATYPE_Audio,
                                 .subtype = MEDIASUBTYPE_PCM,
                                 .formattype = FORMAT_WaveFormatEx,
                                 .format = {0x01, 0x00, 0x02, 0x00},
                                 .withUnknown = true};
// No format type and no format block are set, which the report writes as GUID_NULL, a cbFormat of
// 0 and a null format.
const ScriptedMediaType kStreamType{.majortype = MEDIATYPE_Stream, .subtype = MEDIASUBTYPE_Avi};

// The tag comes last and is there only for wave formats; kStreamJson ends at its format.
constexpr char kPcmJson[] =
    "{\"majortype\":\"{73647561-0000-0010-8000-00AA00389B71} (MEDIATYPE_Audio)\","
    "\"subtype\":\"{00000001-0000-0010-8000-00AA00389B71} (MEDIASUBTYPE_PCM)\","
    "\"formattype\":\"{05589F81-C356-11CE-BF01-00AA0055595A} (FORMAT_WaveFormatEx)\","
    "\"cbFormat\":4,\"format\":\"01000200\",\"waveFormatTag\":\"0x0001 (PCM)\"}";
constexpr char kStreamJson[] =
    "{\"majortype\":\"{E436EB83-524F-11CE-9F53-0020AF0BA770} (MEDIATYPE_Stream)\","
    "\"subtype\":\"{E436EB88-524F-11CE-9F53-0020AF0BA770} (MEDIASUBTYPE_Avi)\","
    "\"formattype\":\"{00000000-0000-0000-0000-000000000000} (GUID_NULL)\",\"cbFormat\":0,"
    "\"format\":null}";

// The statuses of the scripted graphs, as the report writes them.
#define NOT_CONNECTED "0x80040209 (The pin is not connected.)"
// These are macros and not constants so that they can be joined with the literals around them.
#define NOT_IMPLEMENTED "0x80004001 (The operation is not implemented.)"
#define FAILED_STATUS "0x80004005 (The operation failed for an unspecified reason.)"

// Holds COM for a test and checks, when it ends, that the report left nothing alive.
class GraphReportTest : public PlatformFixture {
 protected:
  // Registers the graph under the joined path and reports on it. The live counts are checked while
  // the report still exists, so the report itself may not keep a platform object alive.
  static GraphReport Report(ScriptedGraph graph) {
    RegisterScriptedGraph(kJoinedPath, std::move(graph));
    GraphReport report = ReportGraph(kFolder, kName);
    EXPECT_EQ(Live(), LiveCounts{});
    return report;
  }
};

// The start shared by reports whose file was rendered. It ends in a comma, so the expected text
// must go on with the duration. Each backslash of the path is doubled once for JSON and once more
// for C++.
constexpr char kRenderedPrefix[] =
    "{\"createInstance\":\"0x00000000\",\"path\":\"C:\\\\media\\\\clip.avi\","
    "\"renderFile\":\"0x00000000\",";

TEST_F(GraphReportTest, DescribesEveryFilterPinAndMediaTypeInEnumerationOrder) {
  // The first two pins are connected and show the type of their connection; a pin is an output
  // unless the script says otherwise. The third is not connected, so the report turns to its
  // offered types and shows only the first, leaving out kStreamType. The fourth offers none: next
  // is 0x00000001 and there is no mediaType. The renderer's pin fails with a status other than
  // "not connected", and its offered types are not asked for.
  const GraphReport report = Report({
      .filters = {{.name = u"Test Splitter",
                   .pins = {{.direction = PINDIR_INPUT, .connection = kStreamType},
                            {.connection = kPcmType},
                            {.offered = {kPcmType, kStreamType}},
                            {.offered = {}}}},
                  {.name = u"Renderer \u00e9",
                   .pins = {{.direction = PINDIR_INPUT, .connectionMediaTypeHr = E_UNEXPECTED}}}},
      .duration = 15'000'000,
  });
  EXPECT_TRUE(report.rendered);
  // The whole text is compared, so the order of keys counts too. The filter name is UTF-16 in the
  // script and UTF-8 in the report: U+00E9 becomes the bytes C3 A9. The duration is written as the
  // plain number, without scaling.
  EXPECT_EQ(report.json,
            std::string(kRenderedPrefix) +
                "\"duration\":{\"queryInterface\":\"0x00000000\",\"setTimeFormat\":\"0x00000000\","
                "\"getDuration\":\"0x00000000\",\"value\":15000000},"
                "\"enumFilters\":\"0x00000000\",\"filters\":["
                "{\"name\":\"Test Splitter\",\"enumPins\":\"0x00000000\",\"pins\":["
                "{\"direction\":\"input\",\"connectionMediaType\":\"0x00000000\",\"mediaType\":" +
                kStreamJson +
                "},"
                "{\"direction\":\"output\",\"connectionMediaType\":\"0x00000000\",\"mediaType\":" +
                kPcmJson +
                "},"
                "{\"direction\":\"output\",\"connectionMediaType\":\"" NOT_CONNECTED
                "\","
                "\"enumMediaTypes\":\"0x00000000\",\"next\":\"0x00000000\",\"mediaType\":" +
                kPcmJson +
                "},"
                "{\"direction\":\"output\",\"connectionMediaType\":\"" NOT_CONNECTED
                "\","
                "\"enumMediaTypes\":\"0x00000000\",\"next\":\"0x00000001\"}]},"
                "{\"name\":\"Renderer \xc3\xa9\",\"enumPins\":\"0x00000000\",\"pins\":["
                "{\"direction\":\"input\",\"connectionMediaType\":\"0x8000FFFF (An unexpected "
                "failure occurred.)\"}]}]}");
}

TEST_F(GraphReportTest, StopsAtTheFailingStepOfEachPinAndFilter) {
  // A failure takes the place of the value it was meant to give, and the report goes on with what
  // does not depend on it. The pin without a direction still shows its connection, and the filter
  // without a name still lists its pins. Where enumPins fails, the list is empty. Without seeking,
  // the duration ends at queryInterface, but the filters follow.
  const GraphReport report = Report({
      .filters = {{.name = u"Broken",
                   .pins = {{.queryDirectionHr = E_FAIL, .enumMediaTypesHr = E_OUTOFMEMORY}}},
                  {.name = u"No Pins", .enumPinsHr = E_NOTIMPL},
                  {.queryFilterInfoHr = E_FAIL}},
      .hasSeeking = false,
  });
  EXPECT_TRUE(report.rendered);
  EXPECT_EQ(report.json,
            std::string(kRenderedPrefix) +
                "\"duration\":{\"queryInterface\":\"0x80004002 (The object does not offer the "
                "interface that was asked for.)\"},"
                "\"enumFilters\":\"0x00000000\",\"filters\":["
                "{\"name\":\"Broken\",\"enumPins\":\"0x00000000\",\"pins\":["
                "{\"direction\":\"" FAILED_STATUS "\",\"connectionMediaType\":\"" NOT_CONNECTED
                "\","
                "\"enumMediaTypes\":\"0x8007000E (There is not enough memory to complete the "
                "operation.)\"}]},"
                "{\"name\":\"No Pins\",\"enumPins\":\"" NOT_IMPLEMENTED
                "\",\"pins\":[]},"
                "{\"name\":\"" FAILED_STATUS "\",\"enumPins\":\"0x00000000\",\"pins\":[]}]}");
}

TEST_F(GraphReportTest, ShowsTheWaveFormatTagOnlyOfAWaveBlockThatHoldsOne) {
  // Builds a PCM type whose format block is just the given bytes, to test blocks shorter than a
  // full wave header.
  const auto audio = [](std::vector<BYTE> format) {
    return ScriptedMediaType{.majortype = MEDIATYPE_Audio,
                             .subtype = MEDIASUBTYPE_PCM,
                             .formattype = FORMAT_WaveFormatEx,
                             .format = std::move(format)};
  };
  // Two bytes are enough for a tag: FF 00 reads as 0x00FF. With the single byte FF there is no
  // whole tag to read.
  const GraphReport report = Report({.filters = {{.name = u"Splitter",
                                                  .pins = {{.connection = audio({0xFF, 0x00})},
                                                           {.connection = audio({0xFF})}}}}});
  EXPECT_NE(report.json.find(
                "\"cbFormat\":2,\"format\":\"ff00\",\"waveFormatTag\":\"0x00FF (UNKNOWN)\"}"),
            std::string::npos)
      << report.json;
  // The brace right after the format shows that waveFormatTag is left out, not written empty.
  EXPECT_NE(report.json.find("\"cbFormat\":1,\"format\":\"ff\"}"), std::string::npos)
      << report.json;
}

TEST_F(GraphReportTest, ReportsARefusedDurationWithTheStepThatRefused) {
  // The duration object stops at the refused step, with neither getDuration nor value. The script
  // has no filters, so their list is empty, and the report still counts as complete.
  const GraphReport report = Report({.setTimeFormatHr = E_NOTIMPL});
  EXPECT_EQ(report.json, std::string(kRenderedPrefix) +
                             "\"duration\":{\"queryInterface\":\"0x00000000\","
                             "\"setTimeFormat\":\"" NOT_IMPLEMENTED
                             "\"},"
                             "\"enumFilters\":\"0x00000000\",\"filters\":[]}");
}

TEST_F(GraphReportTest, EndsWithTheStatusWhenRenderFileFails) {
  // The scripted filter must not show up: after a failed render the report closes at once, with no
  // duration and no filter list.
  const GraphReport report =
      Report({.filters = {{.name = u"Unused"}}, .renderFileHr = VFW_E_CANNOT_RENDER});
  EXPECT_FALSE(report.rendered);
  EXPECT_EQ(report.json,
            "{\"createInstance\":\"0x00000000\",\"path\":\"C:\\\\media\\\\clip.avi\","
            "\"renderFile\":\"0x80040218 (No combination of filters could be found to render the "
            "stream.)\"}");
}

TEST_F(GraphReportTest, ReportsAPathThatIsNotInTheCodePage) {
  // Calls ReportGraph directly, as no script is needed: the path never gets as far as rendering.
  // The graph manager is created before the path is converted, so createInstance shows success,
  // and pathConversion stands where path and renderFile would be.
  const GraphReport report = ReportGraph("C:\\\xff", kName);
  EXPECT_FALSE(report.rendered);
  EXPECT_EQ(report.json,
            "{\"createInstance\":\"0x00000000\",\"pathConversion\":\"0x80070459 (The text holds a "
            "character that has no Unicode translation.)\"}");
  // Repeated here because this test does not go through Report, which makes the check for the
  // others.
  EXPECT_EQ(Live(), LiveCounts{});
}

TEST(JsonText, EscapesQuotesBackslashesAndControlCharacters) {
  EXPECT_EQ(JsonString("a\"b\\c\n\x01\xc3\xbc"), "\"a\\\"b\\\\c\\n\\u0001\xc3\xbc\"");
}

TEST(JsonText, WritesStatusesIdentifiersAndBytes) {
  EXPECT_EQ(JsonStatus(VFW_E_NOT_CONNECTED), "\"" NOT_CONNECTED "\"");
  // S_FALSE has no text, so the code stands alone without parentheses.
  EXPECT_EQ(JsonStatus(S_FALSE), "\"0x00000001\"");
  EXPECT_EQ(JsonGuid(FORMAT_VideoInfo2),
            "\"{F72A76A0-EB0A-11D0-ACE4-0000C0CC16BA} (FORMAT_VideoInfo2)\"");
  // Each byte gives two lower-case digits, so 0x00 and 0x0F keep their leading zero.
  const BYTE bytes[] = {0x00, 0x0f, 0xa0, 0xff};
  EXPECT_EQ(JsonHex(bytes, sizeof bytes), "\"000fa0ff\"");
  // A length of zero gives an empty JSON string. The null that the report shows for a type without
  // a format block is not made here.
  EXPECT_EQ(JsonHex(bytes, 0), "\"\"");
}

}  // namespace
}  // namespace tarvelo::test
