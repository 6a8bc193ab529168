// The graph manager, its filters and pins: who holds whom, what each call hands out, and
// that the last release leaves nothing alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "runtime/media/graph/filter.h"
#include "tests/runtime/media/platform_test.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

// What the renderer of the graphs made here was handed, and the status it answers with.
struct RenderCall {
  // Kept for comparing addresses only; it holds no reference and does not keep the graph alive.
  mp::FilterGraph* graph;
  // A copy of the text, so it can be compared after the call whatever becomes of the caller's
  // buffer.
  std::u16string path;
};
// Global because RecordRender is a plain function with no object to keep its calls in; SetUp
// empties it for each test.
std::vector<RenderCall> renderCalls;
HRESULT renderAnswer = S_OK;

HRESULT RecordRender(mp::FilterGraph& graph, LPCWSTR path) {
  renderCalls.push_back({&graph, path});
  return renderAnswer;
}

// Stands for a renderer that runs short of memory, to see what RenderFile makes of an exception.
HRESULT RunOutOfMemory(mp::FilterGraph&, LPCWSTR) { throw std::bad_alloc(); }

class Graph : public PlatformTest {
 protected:
  // The recorded calls and the answer outlive a test, so both go back to their defaults before the
  // next one.
  void SetUp() override {
    PlatformTest::SetUp();
    renderCalls.clear();
    renderAnswer = S_OK;
  }

  // Returns a new graph manager that renders with the recording renderer.
  static Ref<mp::FilterGraph> NewGraph() { return test::NewGraph(&RecordRender); }

  static Ref<mp::Filter> NewFilter(std::u16string name) {
    return Ref<mp::Filter>::Adopt(new mp::Filter(std::move(name)));
  }

  // Returns the counted unknown object that the graph stands for.
  static Ref<IUnknown> UnknownOf(IUnknown* object) {
    void* unknown = nullptr;
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, &unknown), S_OK);
    return Ref<IUnknown>::Adopt(static_cast<IUnknown*>(unknown));
  }
};

TEST_F(Graph, EnumeratesTheFilterAddedLastFirst) {
  auto graph = NewGraph();
  // The temporary Ref lets go at the end of the statement, so from then on the graph's own
  // reference keeps the filter alive.
  for (const char16_t* name : {u"First", u"Second", u"Third"})
    EXPECT_EQ(graph->AddFilter(NewFilter(name).get(), name), S_OK);
  EXPECT_EQ(FilterNamesOf(*graph.get()),
            (std::vector<std::u16string>{u"Third", u"Second", u"First"}));
}

TEST_F(Graph, RenamesAFilterWhoseNameIsTaken) {
  auto graph = NewGraph();
  // The filters themselves have empty names, so the names read back below can only come from
  // AddFilter.
  EXPECT_EQ(graph->AddFilter(NewFilter(u"").get(), u"Video Renderer"), S_OK);
  EXPECT_EQ(graph->AddFilter(NewFilter(u"").get(), u"Video Renderer"), VFW_S_DUPLICATE_NAME);
  EXPECT_EQ(graph->AddFilter(NewFilter(u"").get(), u"Video Renderer"), VFW_S_DUPLICATE_NAME);
  // The refused call adds nothing: the list below still has three names.
  EXPECT_EQ(graph->AddFilter(nullptr, u"Video Renderer"), E_POINTER);
  EXPECT_EQ(FilterNamesOf(*graph.get()),
            (std::vector<std::u16string>{u"Video Renderer 0002", u"Video Renderer 0001",
                                         u"Video Renderer"}));
}

// A rename passes over every name already in the graph, also one that a filter was added
// under, and numbers of five digits go on without padding.
TEST_F(Graph, RenamesPastNamesTakenByOthers) {
  auto graph = NewGraph();
  EXPECT_EQ(graph->AddFilter(NewFilter(u"").get(), u"Audio Renderer 0002"), S_OK);
  std::vector<std::u16string> added = {u"Audio Renderer 0002"};
  for (int n = 0; n < 10001; ++n) {
    // The first filter gets the plain name and the next gets 0001. From n = 2 on, the number is n
    // + 1, because 0002 is taken, so the last one, n = 10000, gets 10001.
    EXPECT_EQ(graph->AddFilter(NewFilter(u"").get(), u"Audio Renderer"),
              n == 0 ? S_OK : VFW_S_DUPLICATE_NAME);
  }
  // A taken name that already ends in a number is not counted up; it gets a suffix of its own and
  // becomes "Audio Renderer 0002 0001".
  EXPECT_EQ(graph->AddFilter(NewFilter(u"").get(), u"Audio Renderer 0002"), VFW_S_DUPLICATE_NAME);
  const std::vector<std::u16string> names = FilterNamesOf(*graph.get());
  // The one added first, 10001 from the loop and the one after it. The list runs from the newest
  // to the oldest, so index i from 1 to 10001 is the filter of n = 10001 - i.
  ASSERT_EQ(names.size(), 10003u);
  EXPECT_EQ(names[0], u"Audio Renderer 0002 0001");
  EXPECT_EQ(names[1], u"Audio Renderer 10001");
  EXPECT_EQ(names[2], u"Audio Renderer 10000");
  EXPECT_EQ(names[10000], u"Audio Renderer 0001");  // 0002 was taken
  EXPECT_EQ(names[10001], u"Audio Renderer");
  EXPECT_EQ(names[10002], u"Audio Renderer 0002");
  EXPECT_EQ(std::count(names.begin(), names.end(), u"Audio Renderer 0003"), 1);
}

TEST_F(Graph, AnswersForItsInterfacesWithOneIdentity) {
  auto graph = NewGraph();
  // The cast picks one interface, since the graph also converts to IMediaSeeking and so has more
  // than one path to IUnknown.
  const Ref<IUnknown> identity = UnknownOf(static_cast<IGraphBuilder*>(graph.get()));
  for (const IID& iid : {IID_IGraphBuilder, IID_IFilterGraph, IID_IMediaSeeking}) {
    void* object = nullptr;
    ASSERT_EQ(graph->QueryInterface(iid, &object), S_OK);
    // Each COM interface begins with the methods of IUnknown, so the returned pointer can be held
    // as one whichever interface was asked for.
    auto asked = Ref<IUnknown>::Adopt(static_cast<IUnknown*>(object));
    // COM tells objects apart by their IUnknown pointer, so it has to be the same from whichever
    // interface it is asked.
    EXPECT_EQ(UnknownOf(asked.get()).get(), identity.get());
  }
  void* object = &object;
  EXPECT_EQ(graph->QueryInterface(IID_IPin, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

TEST_F(Graph, ReleasingTheLastReferenceReleasesEveryFilter) {
  auto graph = NewGraph();
  graph->AddFilter(NewFilter(u"Source").get(), u"Source");
  graph->AddFilter(NewFilter(u"Splitter").get(), u"Splitter");
  // The graph and two filters, which only the graph still holds.
  EXPECT_EQ(Live().objects, 3);
  graph = {};
  EXPECT_EQ(Live(), LiveCounts{});
}

TEST_F(Graph, FilterInfoHoldsTheGraphUntilReleased) {
  auto graph = NewGraph();
  auto filter = NewFilter(u"Splitter");
  graph->AddFilter(filter.get(), u"Splitter");
  FILTER_INFO info{};
  ASSERT_EQ(filter->QueryFilterInfo(&info), S_OK);
  // Compared as plain addresses, after a cast to the IFilterGraph part of the graph, which is the
  // pointer the info carries.
  ASSERT_EQ(static_cast<void*>(info.pGraph),
            static_cast<void*>(static_cast<IFilterGraph*>(graph.get())));
  graph = {};
  EXPECT_EQ(Live().objects, 2);  // the graph lives on through the info's reference
  // Gives back the last reference to the graph, which leaves only the filter that the test holds.
  info.pGraph->Release();
  EXPECT_EQ(Live().objects, 1);
  ASSERT_EQ(filter->QueryFilterInfo(&info), S_OK);
  EXPECT_EQ(info.pGraph, nullptr);  // the graph took the filter out as it went
}

TEST_F(Graph, QueryFilterInfoCopiesAFullLengthNameWithoutTerminator) {
  const std::u16string name(MAX_FILTER_NAME, u'n');
  // Four characters longer than the field holds; the tail has to be cut off.
  auto filter = NewFilter(name + u"tail");
  FILTER_INFO info;
  // Non-zero bytes everywhere, so a field that the call does not write cannot pass for a null or a
  // terminator.
  std::memset(&info, 0xAB, sizeof info);
  ASSERT_EQ(filter->QueryFilterInfo(&info), S_OK);
  // The length is passed because a name that fills the field has no terminator to stop at.
  EXPECT_EQ(std::u16string(info.achName, MAX_FILTER_NAME), name);
  EXPECT_EQ(info.pGraph, nullptr);
  EXPECT_EQ(filter->QueryFilterInfo(nullptr), E_POINTER);
}

TEST_F(Graph, APinCountsOnItsFilter) {
  auto filter = NewFilter(u"Splitter");
  filter->AddPin(PINDIR_OUTPUT, {});
  auto pins = PinsOf(*filter.get());
  ASSERT_EQ(pins.size(), 1u);
  filter = {};
  EXPECT_EQ(Live().objects, 1);  // the pin keeps its filter
  PIN_INFO info{};
  ASSERT_EQ(pins[0]->QueryPinInfo(&info), S_OK);
  EXPECT_EQ(info.dir, PINDIR_OUTPUT);
  EXPECT_EQ(std::u16string(info.achName), u"Output");
  // QueryPinInfo hands out a reference to the filter; if it were kept, the live counts at the end
  // would not be zero.
  info.pFilter->Release();
  pins.clear();
  EXPECT_EQ(Live(), LiveCounts{});
}

TEST_F(Graph, ConnectionMediaTypeIsADeepCopy) {
  auto owner = NewFilter(u"Owner of the type");
  // The filter serves here only as some counted object for the media type to refer to.
  const Ref<IUnknown> unknown = owner;
  auto filter = NewFilter(u"Splitter");
  // Connects without a peer, which is enough to give the pin a media type to copy.
  filter->AddPin(PINDIR_OUTPUT, {})
      .Connect(nullptr, mp::MediaType{
                            .majortype = MEDIATYPE_Video, .format = {7, 8, 9}, .unknown = unknown});
  auto pins = PinsOf(*filter.get());
  // AddRef returns the new count, so one less is the count before the call; the Release after it
  // restores that count.
  const ULONG before = unknown->AddRef() - 1;
  unknown->Release();
  AM_MEDIA_TYPE type{};
  ASSERT_EQ(pins[0]->ConnectionMediaType(&type), S_OK);
  EXPECT_TRUE(IsEqualGUID(type.majortype, MEDIATYPE_Video));
  ASSERT_EQ(type.cbFormat, 3u);
  EXPECT_EQ(type.pbFormat[2], 9);
  EXPECT_EQ(type.pUnk, unknown.get());
  // Only the format block is task memory, as the type itself is a local variable.
  EXPECT_EQ(Live().taskMemoryBlocks, 1);
  EXPECT_EQ(unknown->AddRef() - 1, before + 1);  // the copy holds a reference of its own
  unknown->Release();
  // Frees the format block and releases pUnk, but leaves the structure itself to its owner.
  mp::FreeMediaType(type);
  EXPECT_EQ(Live().taskMemoryBlocks, 0);
  EXPECT_EQ(type.pUnk, nullptr);
}

TEST_F(Graph, ConnectionMediaTypeOfAnUnconnectedPinZeroesTheType) {
  auto filter = NewFilter(u"Splitter");
  filter->AddPin(PINDIR_OUTPUT, {});
  auto pins = PinsOf(*filter.get());
  AM_MEDIA_TYPE type;
  std::memset(&type, 0xAB, sizeof type);
  EXPECT_EQ(pins[0]->ConnectionMediaType(&type), VFW_E_NOT_CONNECTED);
  EXPECT_EQ(type.pbFormat, nullptr);
  EXPECT_EQ(type.pUnk, nullptr);
  EXPECT_EQ(type.cbFormat, 0u);
  // Starts as a real pin, so the null below shows that the failed call cleared it.
  IPin* peer = pins[0].get();
  EXPECT_EQ(pins[0]->ConnectedTo(&peer), VFW_E_NOT_CONNECTED);
  EXPECT_EQ(peer, nullptr);
}

TEST_F(Graph, TakingAFilterOutDisconnectsBothEnds) {
  auto graph = NewGraph();
  auto source = NewFilter(u"Source");
  auto sink = NewFilter(u"Sink");
  const mp::MediaType stream{.majortype = MEDIATYPE_Stream};
  // Connected before either filter joins a graph; the connection belongs to the pins.
  source->AddPin(PINDIR_OUTPUT, {}).Connect(&sink->AddPin(PINDIR_INPUT, {}), stream);
  graph->AddFilter(source.get(), u"Source");
  graph->AddFilter(sink.get(), u"Sink");
  auto out = PinsOf(*source.get());
  IPin* peer = nullptr;
  ASSERT_EQ(out[0]->ConnectedTo(&peer), S_OK);
  // Holds the sink's pin, reached through the connection, so that it can still be asked once the
  // connection is gone.
  auto in = Ref<IPin>::Adopt(peer);
  // Drops the last reference to the graph, which takes both filters out. The pins live on through
  // the Refs held here.
  graph = {};
  AM_MEDIA_TYPE type{};
  EXPECT_EQ(out[0]->ConnectionMediaType(&type), VFW_E_NOT_CONNECTED);
  EXPECT_EQ(in->ConnectionMediaType(&type), VFW_E_NOT_CONNECTED);
}

// RenderFile hands the path to the renderer that the graph was made with and gives its status
// back, partial renderings and failures alike; the play list is not looked at.
TEST_F(Graph, RendersFilesWithTheRendererItWasMadeWith) {
  // A full success, a success code that is not S_OK, and a failure, to show that RenderFile does
  // not fold them into one another.
  for (const HRESULT answer : {S_OK, VFW_S_PARTIAL_RENDER, VFW_E_UNSUPPORTED_STREAM}) {
    // Emptied each round, so that the size of one below counts this round's call alone.
    renderCalls.clear();
    renderAnswer = answer;
    auto graph = NewGraph();
    EXPECT_EQ(graph->RenderFile(u"C:\\media\\clip.avi", u"list"), answer);
    ASSERT_EQ(renderCalls.size(), 1u);
    EXPECT_EQ(renderCalls[0].graph, graph.get());
    EXPECT_EQ(renderCalls[0].path, u"C:\\media\\clip.avi");
  }
}

TEST_F(Graph, RenderFileRefusesANullPathAndKeepsAShortageInside) {
  auto graph = NewGraph();
  EXPECT_EQ(graph->RenderFile(nullptr, nullptr), E_POINTER);
  // The null path is refused before the renderer is reached.
  EXPECT_TRUE(renderCalls.empty());
  auto starved = test::NewGraph(&RunOutOfMemory);
  // The bad_alloc must not cross the COM call; it comes back as a status instead.
  EXPECT_EQ(starved->RenderFile(u"clip.avi", nullptr), E_OUTOFMEMORY);
}

TEST_F(Graph, SeeksInMediaTimeOnly) {
  auto graph = NewGraph();
  IMediaSeeking* seeking = graph.get();
  EXPECT_EQ(seeking->SetTimeFormat(&TIME_FORMAT_MEDIA_TIME), S_OK);
  EXPECT_EQ(seeking->SetTimeFormat(&TIME_FORMAT_FRAME), VFW_E_NO_TIME_FORMAT);
  EXPECT_EQ(seeking->SetTimeFormat(nullptr), E_POINTER);
  // A value that no real duration has, to show that the failed GetDuration leaves it alone.
  LONGLONG duration = -1;
  EXPECT_EQ(seeking->GetDuration(&duration), E_NOTIMPL);
  EXPECT_EQ(duration, -1);
  // Media time counts units of 100 nanoseconds, so this is 1.5 seconds. GetDuration has an answer
  // only once a duration is set.
  graph->SetDuration(15'000'000);
  EXPECT_EQ(seeking->GetDuration(&duration), S_OK);
  EXPECT_EQ(duration, 15'000'000);
  EXPECT_EQ(seeking->GetDuration(nullptr), E_POINTER);
}

}  // namespace
}  // namespace tarvelo::test
