// Tests the graph printer's report on scripted graphs of the portable platform, and its JSON
// texts.
#include "tools/graph/graph_report.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/live_counts.h"
#include "tests/support/scripted_graph.h"
#include "tools/graph/json_text.h"

namespace {

namespace mpt = mediaplatform::testing;

constexpr char kFolder[] = "C:\\media";
constexpr char kName[] = "clip.avi";
constexpr char kJoinedPath[] = "C:\\media\\clip.avi";

const mpt::ScriptedMediaType kPcmType{.majortype = MEDIATYPE_Audio,
                                      .subtype = MEDIASUBTYPE_PCM,
                                      .formattype = FORMAT_WaveFormatEx,
                                      .format = {0x01, 0x00, 0x02, 0x00},
                                      .withUnknown = true};
const mpt::ScriptedMediaType kStreamType{.majortype = MEDIATYPE_Stream,
                                         .subtype = MEDIASUBTYPE_Avi};

constexpr char kPcmJson[] =
    "{\"majortype\":\"{73647561-0000-0010-8000-00AA00389B71}\","
    "\"subtype\":\"{00000001-0000-0010-8000-00AA00389B71}\","
    "\"formattype\":\"{05589F81-C356-11CE-BF01-00AA0055595A}\",\"cbFormat\":4,"
    "\"format\":\"01000200\"}";
constexpr char kStreamJson[] =
    "{\"majortype\":\"{E436EB83-524F-11CE-9F53-0020AF0BA770}\","
    "\"subtype\":\"{E436EB88-524F-11CE-9F53-0020AF0BA770}\","
    "\"formattype\":\"{00000000-0000-0000-0000-000000000000}\",\"cbFormat\":0,\"format\":null}";

// Holds COM for a test and checks, when it ends, that the report left nothing alive.
class GraphReportTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
  void TearDown() override {
    mpt::ClearScriptedGraphs();
    CoUninitialize();
    EXPECT_EQ(mpt::Live(), mpt::LiveCounts{});
  }

  static GraphReport Report(mpt::ScriptedGraph graph) {
    mpt::RegisterScriptedGraph(kJoinedPath, std::move(graph));
    GraphReport report = ReportGraph(kFolder, kName);
    EXPECT_EQ(mpt::Live(), mpt::LiveCounts{});
    return report;
  }
};

constexpr char kRenderedPrefix[] =
    "{\"createInstance\":\"0x00000000\",\"path\":\"C:\\\\media\\\\clip.avi\","
    "\"renderFile\":\"0x00000000\",";

TEST_F(GraphReportTest, DescribesEveryFilterPinAndMediaTypeInEnumerationOrder) {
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
                "{\"direction\":\"output\",\"connectionMediaType\":\"0x80040209\","
                "\"enumMediaTypes\":\"0x00000000\",\"next\":\"0x00000000\",\"mediaType\":" +
                kPcmJson +
                "},"
                "{\"direction\":\"output\",\"connectionMediaType\":\"0x80040209\","
                "\"enumMediaTypes\":\"0x00000000\",\"next\":\"0x00000001\"}]},"
                "{\"name\":\"Renderer \xc3\xa9\",\"enumPins\":\"0x00000000\",\"pins\":["
                "{\"direction\":\"input\",\"connectionMediaType\":\"0x8000FFFF\"}]}]}");
}

TEST_F(GraphReportTest, StopsAtTheFailingStepOfEachPinAndFilter) {
  const GraphReport report = Report({
      .filters = {{.name = u"Broken",
                   .pins = {{.queryDirectionHr = E_FAIL, .enumMediaTypesHr = E_OUTOFMEMORY}}},
                  {.name = u"No Pins", .enumPinsHr = E_NOTIMPL},
                  {.queryFilterInfoHr = E_FAIL}},
      .hasSeeking = false,
  });
  EXPECT_TRUE(report.rendered);
  EXPECT_EQ(report.json, std::string(kRenderedPrefix) +
                             "\"duration\":{\"queryInterface\":\"0x80004002\"},"
                             "\"enumFilters\":\"0x00000000\",\"filters\":["
                             "{\"name\":\"Broken\",\"enumPins\":\"0x00000000\",\"pins\":["
                             "{\"direction\":\"0x80004005\",\"connectionMediaType\":\"0x80040209\","
                             "\"enumMediaTypes\":\"0x8007000E\"}]},"
                             "{\"name\":\"No Pins\",\"enumPins\":\"0x80004001\",\"pins\":[]},"
                             "{\"name\":\"0x80004005\",\"enumPins\":\"0x00000000\",\"pins\":[]}]}");
}

TEST_F(GraphReportTest, ReportsARefusedDurationWithTheStepThatRefused) {
  const GraphReport report = Report({.setTimeFormatHr = E_NOTIMPL});
  EXPECT_EQ(report.json, std::string(kRenderedPrefix) +
                             "\"duration\":{\"queryInterface\":\"0x00000000\","
                             "\"setTimeFormat\":\"0x80004001\"},"
                             "\"enumFilters\":\"0x00000000\",\"filters\":[]}");
}

TEST_F(GraphReportTest, EndsWithTheStatusWhenRenderFileFails) {
  const GraphReport report =
      Report({.filters = {{.name = u"Unused"}}, .renderFileHr = VFW_E_CANNOT_RENDER});
  EXPECT_FALSE(report.rendered);
  EXPECT_EQ(report.json,
            "{\"createInstance\":\"0x00000000\",\"path\":\"C:\\\\media\\\\clip.avi\","
            "\"renderFile\":\"0x80040218\"}");
}

TEST_F(GraphReportTest, ReportsAPathThatIsNotInTheCodePage) {
  const GraphReport report = ReportGraph("C:\\\xff", kName);
  EXPECT_FALSE(report.rendered);
  EXPECT_EQ(report.json, "{\"createInstance\":\"0x00000000\",\"pathConversion\":\"0x80070459\"}");
  EXPECT_EQ(mpt::Live(), mpt::LiveCounts{});
}

TEST(JsonText, EscapesQuotesBackslashesAndControlCharacters) {
  EXPECT_EQ(JsonString("a\"b\\c\n\x01\xc3\xbc"), "\"a\\\"b\\\\c\\n\\u0001\xc3\xbc\"");
}

TEST(JsonText, WritesStatusesIdentifiersAndBytes) {
  EXPECT_EQ(JsonStatus(VFW_E_NOT_CONNECTED), "\"0x80040209\"");
  EXPECT_EQ(JsonStatus(S_FALSE), "\"0x00000001\"");
  EXPECT_EQ(JsonGuid(FORMAT_VideoInfo2), "\"{F72A76A0-EB0A-11D0-ACE4-0000C0CC16BA}\"");
  const BYTE bytes[] = {0x00, 0x0f, 0xa0, 0xff};
  EXPECT_EQ(JsonHex(bytes, sizeof bytes), "\"000fa0ff\"");
  EXPECT_EQ(JsonHex(bytes, 0), "\"\"");
}

}  // namespace
