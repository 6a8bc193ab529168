// Building the rendered graph from what a file reader found: the filters and their order,
// the connections and their types, partial rendering and nothing to render.
#include "runtime/media/readers/graph_from_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/media/graph/media_type.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/render_file.h"
#include "tests/runtime/media/platform_test.h"

namespace tarvelo::test {
namespace {

namespace mp = mediaplatform;

// The format bytes are markers, not real format structures: video and audio differ in length and
// value, so a format handed to the wrong renderer shows up in a comparison.
const mp::StreamLayout kVideo{MEDIATYPE_Video, MEDIASUBTYPE_RGB24, FORMAT_VideoInfo, {1, 2, 3, 4}};
const mp::StreamLayout kAudio{MEDIATYPE_Audio, MEDIASUBTYPE_PCM, FORMAT_WaveFormatEx, {5, 6}};
// Neither video nor audio, so it gets no renderer; its empty format should be offered as a null
// pbFormat.
const mp::StreamLayout kText{MEDIATYPE_Text, GUID_NULL, GUID_NULL, {}};

// The duration is in units of 100 ns, so 20'000'000 is two seconds. Streams keep the order given,
// which decides the order of the splitter's output pins and of the renderers.
mp::ContainerLayout Avi(std::vector<mp::StreamLayout> streams) {
  return {.containerSubtype = MEDIASUBTYPE_Avi,
          .splitterName = u"AVI Splitter",
          .readsFileItself = false,
          .streams = std::move(streams),
          .duration = 20'000'000};
}

// Owns the media type that a pin is connected with.
struct Connection {
  HRESULT status;
  // Zeroed because the destructor frees it whatever the status, also for a pin that is not
  // connected.
  AM_MEDIA_TYPE type{};
  // A copy would share the format block and free it twice, so connections are passed around by
  // unique_ptr.
  ~Connection() { mp::FreeMediaType(type); }
};

// Never returns null: a failure is held in status, which callers check before they read the type.
std::unique_ptr<Connection> ConnectionOf(IPin& pin) {
  auto connection = std::make_unique<Connection>();
  connection->status = pin.ConnectionMediaType(&connection->type);
  return connection;
}

// Returns the filter of the pin that pin is connected to, or null.
Ref<IBaseFilter> PeerFilterOf(IPin& pin) {
  IPin* peer = nullptr;
  if (pin.ConnectedTo(&peer) != S_OK) return {};
  // ConnectedTo and QueryPinInfo each hand over a reference that the caller must release; adopting
  // takes it over without adding another.
  auto held = Ref<IPin>::Adopt(peer);
  PIN_INFO info{};
  EXPECT_EQ(held->QueryPinInfo(&info), S_OK);
  return Ref<IBaseFilter>::Adopt(info.pFilter);
}

class GraphFromLayout : public PlatformTest {};

// The filters are added as source, splitter, video renderer, audio renderer, and enumerated last
// added first.
TEST_F(GraphFromLayout, AddsSourceSplitterAndRenderersAndEnumeratesThemBackwards) {
  auto graph = NewGraph(&mp::RenderPath);
  EXPECT_EQ(mp::BuildGraphFromLayout(*graph.get(), Avi({kVideo, kAudio})), S_OK);
  EXPECT_EQ(FilterNamesOf(*graph.get()),
            (std::vector<std::u16string>{u"Audio Renderer", u"Video Renderer", u"AVI Splitter",
                                         u"File Source (Async.)"}));
  LONGLONG duration = 0;
  // Set before the duration is asked for, so that the answer comes in the layout's 100 ns units.
  EXPECT_EQ(graph->SetTimeFormat(&TIME_FORMAT_MEDIA_TIME), S_OK);
  EXPECT_EQ(graph->GetDuration(&duration), S_OK);
  EXPECT_EQ(duration, 20'000'000);
}

TEST_F(GraphFromLayout, ConnectsTheSourceToTheSplitterWithTheContainerType) {
  auto graph = NewGraph(&mp::RenderPath);
  ASSERT_EQ(mp::BuildGraphFromLayout(*graph.get(), Avi({kVideo})), S_OK);
  // Backwards for one stream: the renderer is at 0, the splitter at 1 and the source at 2.
  const auto filters = FiltersOf(*graph.get());
  ASSERT_EQ(filters.size(), 3u);
  const auto sourcePins = PinsOf(*filters[2].get());
  ASSERT_EQ(sourcePins.size(), 1u);
  const auto connection = ConnectionOf(*sourcePins[0].get());
  ASSERT_EQ(connection->status, S_OK);
  EXPECT_TRUE(IsEqualGUID(connection->type.majortype, MEDIATYPE_Stream));
  EXPECT_TRUE(IsEqualGUID(connection->type.subtype, MEDIASUBTYPE_Avi));
  EXPECT_EQ(PeerFilterOf(*sourcePins[0].get()).get(), filters[1].get());
  // Starts as the opposite of the expected value, so a call that leaves it unwritten fails the
  // test.
  PIN_DIRECTION direction = PINDIR_OUTPUT;
  const auto splitterPins = PinsOf(*filters[1].get());
  // The input pin comes first, then one output for the single stream.
  ASSERT_EQ(splitterPins.size(), 2u);
  EXPECT_EQ(splitterPins[0]->QueryDirection(&direction), S_OK);
  EXPECT_EQ(direction, PINDIR_INPUT);
}

TEST_F(GraphFromLayout, GivesEachRendererTheTypeOfItsStream) {
  auto graph = NewGraph(&mp::RenderPath);
  ASSERT_EQ(mp::BuildGraphFromLayout(*graph.get(), Avi({kVideo, kAudio})), S_OK);
  const auto filters = FiltersOf(*graph.get());
  const auto splitterPins = PinsOf(*filters[2].get());
  ASSERT_EQ(splitterPins.size(), 3u);
  for (std::size_t stream = 0; stream < 2; ++stream) {
    IPin& output = *splitterPins[stream + 1].get();
    // Outputs follow the streams from index 1, after the input pin, while renderers are enumerated
    // backwards: stream 0 (video) is output 1 and filter 1, stream 1 (audio) is output 2 and
    // filter 0.
    EXPECT_EQ(PeerFilterOf(output).get(), filters[1 - stream].get());
    const auto renderer = ConnectionOf(*PinsOf(*filters[1 - stream].get())[0].get());
    ASSERT_EQ(renderer->status, S_OK);
    const mp::StreamLayout& expected = stream == 0 ? kVideo : kAudio;
    EXPECT_TRUE(IsEqualGUID(renderer->type.majortype, expected.majortype));
    EXPECT_TRUE(IsEqualGUID(renderer->type.formattype, expected.formattype));
    // Compares length as well as content, since the vector is built from cbFormat bytes.
    EXPECT_EQ(std::vector<BYTE>(renderer->type.pbFormat,
                                renderer->type.pbFormat + renderer->type.cbFormat),
              expected.format);
  }
}

// Each kind is counted by itself: the first renderer keeps the plain name and the second gets
// 0001, so the second video and the second audio renderer both end in 0001.
TEST_F(GraphFromLayout, NamesFurtherRenderersOfAKindWithANumber) {
  auto graph = NewGraph(&mp::RenderPath);
  ASSERT_EQ(mp::BuildGraphFromLayout(*graph.get(), Avi({kVideo, kAudio, kVideo, kAudio})), S_OK);
  EXPECT_EQ(FilterNamesOf(*graph.get()),
            (std::vector<std::u16string>{u"Audio Renderer 0001", u"Video Renderer 0001",
                                         u"Audio Renderer", u"Video Renderer", u"AVI Splitter",
                                         u"File Source (Async.)"}));
}

TEST_F(GraphFromLayout, LeavesOtherStreamsUnconnectedButOffered) {
  auto graph = NewGraph(&mp::RenderPath);
  // A success code: the video is rendered although the text stream before it is not.
  ASSERT_EQ(mp::BuildGraphFromLayout(*graph.get(), Avi({kText, kVideo})), VFW_S_PARTIAL_RENDER);
  const auto filters = FiltersOf(*graph.get());
  ASSERT_EQ(filters.size(), 3u);
  const auto splitterPins = PinsOf(*filters[1].get());
  // The input, then the text output at 1 and the video output at 2; the text stream keeps its pin
  // and its place.
  ASSERT_EQ(splitterPins.size(), 3u);
  EXPECT_EQ(ConnectionOf(*splitterPins[1].get())->status, VFW_E_NOT_CONNECTED);
  IEnumMediaTypes* raw = nullptr;
  ASSERT_EQ(splitterPins[1]->EnumMediaTypes(&raw), S_OK);
  auto types = Ref<IEnumMediaTypes>::Adopt(raw);
  AM_MEDIA_TYPE* offered = nullptr;
  // One type is asked for, so the count fetched may be null. The type returned belongs to the
  // caller, who gives it back after the last look at it.
  ASSERT_EQ(types->Next(1, &offered, nullptr), S_OK);
  EXPECT_TRUE(IsEqualGUID(offered->majortype, MEDIATYPE_Text));
  EXPECT_EQ(offered->pbFormat, nullptr);
  mp::TakeBack(offered);
  EXPECT_EQ(ConnectionOf(*splitterPins[2].get())->status, S_OK);
}

// Covers a stream of no renderable kind and a layout with no streams at all, each with a fresh
// graph.
TEST_F(GraphFromLayout, FailsAndAddsNothingWhenNoStreamCanBeRendered) {
  for (const auto& streams :
       {std::vector<mp::StreamLayout>{kText}, std::vector<mp::StreamLayout>{}}) {
    auto graph = NewGraph(&mp::RenderPath);
    EXPECT_EQ(mp::BuildGraphFromLayout(*graph.get(), Avi(streams)), VFW_E_CANNOT_RENDER);
    EXPECT_TRUE(FiltersOf(*graph.get()).empty());
    LONGLONG duration = 0;
    // The layout's two seconds must not reach a graph that was left empty.
    EXPECT_EQ(graph->GetDuration(&duration), E_NOTIMPL);
  }
}

TEST_F(GraphFromLayout, AReaderThatOpensTheFileItselfHasNoSourceAndNoInputPin) {
  auto graph = NewGraph(&mp::RenderPath);
  mp::ContainerLayout layout = Avi({kAudio});
  layout.splitterName = u"Test Reader";
  // With no source to connect to, the reader has no input pin, so its outputs start at index 0
  // instead of 1.
  layout.readsFileItself = true;
  ASSERT_EQ(mp::BuildGraphFromLayout(*graph.get(), layout), S_OK);
  EXPECT_EQ(FilterNamesOf(*graph.get()),
            (std::vector<std::u16string>{u"Audio Renderer", u"Test Reader"}));
  const auto filters = FiltersOf(*graph.get());
  const auto readerPins = PinsOf(*filters[1].get());
  ASSERT_EQ(readerPins.size(), 1u);
  PIN_DIRECTION direction = PINDIR_INPUT;
  EXPECT_EQ(readerPins[0]->QueryDirection(&direction), S_OK);
  EXPECT_EQ(direction, PINDIR_OUTPUT);
}

}  // namespace
}  // namespace tarvelo::test
