// RenderFile with a scripted graph: the filters and pins it takes, each fault it shows once,
// and that nothing of it outlives the graph.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/media/graph/media_type.h"
#include "tests/runtime/media/platform_test.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

constexpr const char* kPath = "C:\\media\\clip.avi";

// The format block is three arbitrary bytes, not a real video header: scripted pins copy it
// without reading it, so tests can check it by its size of 3 alone.
const ScriptedMediaType kVideo{.majortype = MEDIATYPE_Video,
                               .subtype = MEDIASUBTYPE_RGB24,
                               .formattype = FORMAT_VideoInfo,
                               .format = {1, 2, 3}};

// Tests pass a script to Render and question the graph it returns, or take a single pin through
// OnlyPin, which keeps its graph in graph_.
class Scripted : public PlatformTest {
 protected:
  // Creates a graph manager as the module does and renders kPath scripted as script.
  static mediaplatform::Ref<IGraphBuilder> Render(ScriptedGraph script, HRESULT expected = S_OK) {
    // The script has to be registered before RenderFile runs, since that call looks it up by path
    // and hands a path without one to the platform's own manager.
    RegisterScriptedGraph(kPath, std::move(script));
    void* object = nullptr;
    EXPECT_EQ(
        CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                         IID_IGraphBuilder, &object),
        S_OK);
    // Takes over the reference that CoCreateInstance returned, without adding another, so the
    // graph dies when the test drops its last Ref.
    auto graph = mediaplatform::Ref<IGraphBuilder>::Adopt(static_cast<IGraphBuilder*>(object));
    BSTR path = SysAllocString(u"C:\\media\\clip.avi");
    // Checked with EXPECT, not ASSERT, so a wrong status still reaches SysFreeString and the
    // caller still gets the graph.
    EXPECT_EQ(graph->RenderFile(path, nullptr), expected);
    SysFreeString(path);
    EXPECT_EQ(LastRenderedPath(), kPath);
    return graph;
  }

  // Returns the one pin of a graph scripted with one filter; the graph lives as long as the
  // fixture, since a filter taken out of its graph is disconnected.
  mediaplatform::Ref<IPin> OnlyPin(ScriptedPin pin) {
    graph_ = Render({.filters = {{.name = u"Test Splitter", .pins = {std::move(pin)}}}});
    // The temporary Ref to the filter ends with this statement; the pin stays valid because its
    // own reference counts on the filter.
    return PinsOf(*FiltersOf(*graph_.get()).at(0).get()).at(0);
  }

  static mediaplatform::Ref<IMediaSeeking> SeekingOf(IGraphBuilder& graph) {
    void* object = nullptr;
    EXPECT_EQ(graph.QueryInterface(IID_IMediaSeeking, &object), S_OK);
    return mediaplatform::Ref<IMediaSeeking>::Adopt(static_cast<IMediaSeeking*>(object));
  }

  void TearDown() override {
    // Released here because the member itself is destroyed only after TearDown, when the base
    // fixture's teardown has already run with the graph alive.
    graph_ = {};
    PlatformTest::TearDown();
  }

  mediaplatform::Ref<IGraphBuilder> graph_;
};

// Two filters share a name on purpose: duplicates are kept and stay in their places, as nothing is
// sorted or keyed by name.
TEST_F(Scripted, TakesTheFiltersInTheScriptsOrder) {
  auto graph = Render(
      {.filters = {
           {.name = u"Video Renderer"}, {.name = u"AVI Splitter"}, {.name = u"AVI Splitter"}}});
  EXPECT_EQ(FilterNamesOf(*graph.get()),
            (std::vector<std::u16string>{u"Video Renderer", u"AVI Splitter", u"AVI Splitter"}));
}

TEST_F(Scripted, NothingOutlivesTheLastReleaseOfTheGraph) {
  auto graph = Render(
      {.filters = {{.name = u"AVI Splitter",
                    .pins = {{.connection = ScriptedMediaType{.withUnknown = true},
                              .offered = {kVideo, ScriptedMediaType{.withUnknown = true}}}}}},
       .duration = 10});
  // The graph, its filter and the two pUnk objects count themselves, four in all; the pin does
  // not, as it is part of its filter.
  EXPECT_GT(Live().objects, 2);
  graph = {};
  EXPECT_EQ(Live(), LiveCounts{});
}

TEST_F(Scripted, AConnectedPinGivesItsTypeWithACountedUnknown) {
  auto pin =
      OnlyPin({.connection = ScriptedMediaType{.majortype = MEDIATYPE_Audio, .withUnknown = true}});
  // Taken after the pin exists and before the type is read, so a pUnk made afresh by the call
  // would show as one object more.
  const long before = Live().objects;
  AM_MEDIA_TYPE type{};
  ASSERT_EQ(pin->ConnectionMediaType(&type), S_OK);
  EXPECT_TRUE(IsEqualGUID(type.majortype, MEDIATYPE_Audio));
  EXPECT_EQ(type.cbFormat, 0u);
  EXPECT_EQ(type.pbFormat, nullptr);
  ASSERT_NE(type.pUnk, nullptr);
  EXPECT_EQ(Live().objects, before);  // the same object, with one more reference
  mp::FreeMediaType(type);
  IPin* peer = pin.get();
  EXPECT_EQ(pin->ConnectedTo(&peer), VFW_E_NOT_CONNECTED);  // scripted pins have no peer
}

TEST_F(Scripted, AnUnconnectedPinOffersItsTypesInOrder) {
  auto pin = OnlyPin({.offered = {kVideo, ScriptedMediaType{.majortype = MEDIATYPE_Audio}}});
  IEnumMediaTypes* raw = nullptr;
  ASSERT_EQ(pin->EnumMediaTypes(&raw), S_OK);
  auto types = mediaplatform::Ref<IEnumMediaTypes>::Adopt(raw);
  AM_MEDIA_TYPE* records[3] = {};
  ULONG fetched = 0;
  // Three slots are asked for and two types exist, so Next fills two and reports the short batch
  // with S_FALSE, which is a success.
  EXPECT_EQ(types->Next(3, records, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_TRUE(IsEqualGUID(records[0]->majortype, MEDIATYPE_Video));
  EXPECT_EQ(records[0]->cbFormat, 3u);
  EXPECT_TRUE(IsEqualGUID(records[1]->majortype, MEDIATYPE_Audio));
  // Stops at fetched because Next left the third slot null: there is no record in it to take back.
  for (ULONG i = 0; i < fetched; ++i) mp::TakeBack(records[i]);
}

// A failure status stops RenderFile before its work, so the graph exists and can be enumerated but
// holds no filters.
TEST_F(Scripted, AFailingRenderBuildsNothing) {
  auto graph =
      Render({.filters = {{.name = u"AVI Splitter"}}, .renderFileHr = VFW_E_UNKNOWN_FILE_TYPE},
             VFW_E_UNKNOWN_FILE_TYPE);
  EXPECT_TRUE(FiltersOf(*graph.get()).empty());
}

// VFW_S_PARTIAL_RENDER is a success code, so the filters are built first and the status then
// replaces S_OK.
TEST_F(Scripted, APartialRenderBuildsTheFiltersAndSaysSo) {
  auto graph =
      Render({.filters = {{.name = u"AVI Splitter"}}, .renderFileHr = VFW_S_PARTIAL_RENDER},
             VFW_S_PARTIAL_RENDER);
  EXPECT_EQ(FiltersOf(*graph.get()).size(), 1u);
}

TEST_F(Scripted, EnumFiltersFailsWithTheScriptedStatus) {
  auto graph = Render({.filters = {{.name = u"AVI Splitter"}}, .enumFiltersHr = E_UNEXPECTED});
  // A non-null start value that is never dereferenced: finding null afterwards proves that the
  // failing call cleared the pointer itself.
  IEnumFilters* filters = reinterpret_cast<IEnumFilters*>(graph.get());
  EXPECT_EQ(graph->EnumFilters(&filters), E_UNEXPECTED);
  EXPECT_EQ(filters, nullptr);
}

TEST_F(Scripted, TheFilterEnumeratorFailsPartWay) {
  // With a limit of 1, the first Next starts at position 0 and gives "First"; the second starts at
  // position 1, which reaches the limit, and fails although "Second" is still there.
  auto graph = Render({.filters = {{.name = u"First"}, {.name = u"Second"}},
                       .filterNextFailsAfter = 1,
                       .filterNextHr = E_UNEXPECTED});
  IEnumFilters* raw = nullptr;
  ASSERT_EQ(graph->EnumFilters(&raw), S_OK);
  auto filters = mediaplatform::Ref<IEnumFilters>::Adopt(raw);
  IBaseFilter* filter = nullptr;
  ASSERT_EQ(filters->Next(1, &filter, nullptr), S_OK);
  EXPECT_EQ(NameOf(*filter), u"First");
  // Releasing leaves the old address in filter, so the null check below shows that the failing
  // Next cleared its slot.
  filter->Release();
  EXPECT_EQ(filters->Next(1, &filter, nullptr), E_UNEXPECTED);
  EXPECT_EQ(filter, nullptr);
}

TEST_F(Scripted, AFilterShowsItsFaults) {
  auto graph = Render({.filters = {{.name = u"AVI Splitter",
                                    .queryFilterInfoHr = E_FAIL,
                                    .enumPinsHr = VFW_E_NOT_IN_GRAPH}}});
  auto filter = FiltersOf(*graph.get()).at(0);
  FILTER_INFO info;
  // Fills the struct with a pattern, so that each 16-bit character reads 0xABAB until something
  // writes to it.
  std::memset(&info, 0xAB, sizeof info);
  EXPECT_EQ(filter->QueryFilterInfo(&info), E_FAIL);
  EXPECT_EQ(info.achName[0], 0xABAB);  // nothing written
  IEnumPins* pins = reinterpret_cast<IEnumPins*>(filter.get());
  EXPECT_EQ(filter->EnumPins(&pins), VFW_E_NOT_IN_GRAPH);
  EXPECT_EQ(pins, nullptr);
}

// A name of exactly MAX_FILTER_NAME characters fills achName to its last element, so it has to be
// read back with an explicit length.
TEST_F(Scripted, AFullLengthNameHasNoTerminator) {
  const std::u16string name(MAX_FILTER_NAME, u'x');
  auto graph = Render({.filters = {{.name = name}}});
  FILTER_INFO info;
  std::memset(&info, 0xAB, sizeof info);
  ASSERT_EQ(FiltersOf(*graph.get()).at(0)->QueryFilterInfo(&info), S_OK);
  EXPECT_EQ(std::u16string(info.achName, MAX_FILTER_NAME), name);
  ASSERT_NE(info.pGraph, nullptr);
  // QueryFilterInfo added a reference for the caller; keeping it would leave the graph alive after
  // the test.
  info.pGraph->Release();
}

TEST_F(Scripted, APinShowsItsFaults) {
  // The pin is connected and has a type to offer, so without the scripted faults these calls would
  // succeed.
  auto pin = OnlyPin({.connection = kVideo,
                      .offered = {kVideo},
                      .connectionMediaTypeHr = E_UNEXPECTED,
                      .queryDirectionHr = E_FAIL,
                      .enumMediaTypesHr = VFW_E_NOT_CONNECTED});
  AM_MEDIA_TYPE type;
  std::memset(&type, 0xAB, sizeof type);
  EXPECT_EQ(pin->ConnectionMediaType(&type), E_UNEXPECTED);
  EXPECT_EQ(type.cbFormat, 0xABABABABu);   // nothing filled
  // Starts as the opposite of the pin's real direction, so a write by the failing call would be
  // noticed.
  PIN_DIRECTION direction = PINDIR_INPUT;  // the pin is an output
  EXPECT_EQ(pin->QueryDirection(&direction), E_FAIL);
  EXPECT_EQ(direction, PINDIR_INPUT);
  IEnumMediaTypes* types = reinterpret_cast<IEnumMediaTypes*>(pin.get());
  EXPECT_EQ(pin->EnumMediaTypes(&types), VFW_E_NOT_CONNECTED);
  EXPECT_EQ(types, nullptr);
}

// One row of the seeking tests: a script and what the two seeking calls must then return.
struct SeekingCase {
  const char* label;
  ScriptedGraph script;
  HRESULT setTimeFormat;
  HRESULT getDuration;
  LONGLONG duration;  // what GetDuration leaves in a variable that held -1
};

class ScriptedSeeking : public Scripted, public ::testing::WithParamInterface<SeekingCase> {};

TEST_P(ScriptedSeeking, AnswersThroughTheGraphsOwnSeeking) {
  const SeekingCase& c = GetParam();
  auto graph = Render(c.script);
  auto seeking = SeekingOf(*graph.get());
  // The two calls are independent: after a refused time format GetDuration still answers, which
  // the TimeFormatRefused row expects.
  EXPECT_EQ(seeking->SetTimeFormat(&TIME_FORMAT_MEDIA_TIME), c.setTimeFormat);
  // No row scripts a duration of -1, so finding it afterwards means that GetDuration wrote
  // nothing.
  LONGLONG duration = -1;
  EXPECT_EQ(seeking->GetDuration(&duration), c.getDuration);
  EXPECT_EQ(duration, c.duration);
}

// Durations are in units of 100 ns, so 15'000'000 is 1.5 seconds. The last row shows a success
// other than S_OK: the value 5 is written and S_FALSE returned. The labels become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptedSeeking,
    ::testing::Values(
        SeekingCase{"Duration", {.duration = 15'000'000}, S_OK, S_OK, 15'000'000},
        SeekingCase{"NoDuration", {}, S_OK, E_NOTIMPL, -1},
        SeekingCase{
            "TimeFormatRefused", {.duration = 1, .setTimeFormatHr = E_FAIL}, E_FAIL, S_OK, 1},
        SeekingCase{"DurationRefused",
                    {.duration = 1, .getDurationHr = E_UNEXPECTED},
                    S_OK,
                    E_UNEXPECTED,
                    -1},
        SeekingCase{"DurationWithAnotherSuccess",
                    {.duration = 5, .getDurationHr = S_FALSE},
                    S_OK,
                    S_FALSE,
                    5}),
    [](const ::testing::TestParamInfo<SeekingCase>& info) { return info.param.label; });

TEST_F(Scripted, AGraphWithoutSeekingSaysSo) {
  auto graph = Render({.duration = 1, .hasSeeking = false});
  // Points at itself merely to be non-null, so the check below proves that the refusal cleared it.
  void* object = &object;
  EXPECT_EQ(graph->QueryInterface(IID_IMediaSeeking, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

TEST_F(Scripted, APathIsMatchedExactlyAsReceived) {
  // Differs from the rendered path only in its slashes; a lookup that normalised separators would
  // confuse the two scripts.
  RegisterScriptedGraph("C:/media/clip.avi", {.filters = {{.name = u"Wrong"}}});
  auto graph = Render({.filters = {{.name = u"Right"}}});
  EXPECT_EQ(FilterNamesOf(*graph.get()), (std::vector<std::u16string>{u"Right"}));
}

}  // namespace
}  // namespace tarvelo::test
