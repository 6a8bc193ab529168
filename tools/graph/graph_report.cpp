#include "tools/graph/graph_report.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "module/owners/com_ref.h"
#include "module/owners/media_type.h"
#include "module/owners/wide_path.h"
#include "platform/media_api.h"
#include "runtime/text/utf16_text.h"
#include "tools/graph/code_names.h"
#include "tools/graph/json_text.h"

namespace {

using tarvelo::text::Utf16ToUtf8Replacing;

// Makes the automation string of the joined path as the module does; on failure hands back
// the conversion's status instead.
std::optional<AutomationString> JoinedAutomationPath(const std::string& folder,
                                                     const std::string& name, HRESULT& status) {
  try {
    status = S_OK;
    return ToAutomationString(JoinPath(folder.c_str(), name.c_str()));
  } catch (const PathConversionError& error) {
    status = error.status();
    return std::nullopt;
  }
}

// Adds the status of creating an enumerator under statusName and then, in the enumerator's
// order, every item it gives under itemsName: one at a time until Next gives anything but S_OK.
template <class Item, class Enumerator, class Describe>
void AddEnumeration(JsonObject& json, const char* statusName, const char* itemsName,
                    HRESULT created, Enumerator* items, Describe describe) {
  json.Add(statusName, JsonStatus(created));
  std::vector<std::string> described;
  if (SUCCEEDED(created)) {
    items->Reset();
    for (;;) {
      ComRef<Item> item;
      if (items->Next(1, item.put(), nullptr) != S_OK) break;
      described.push_back(describe(item.get()));
    }
  }
  json.Add(itemsName, JsonArray(described));
}

// Describes a media type's identifiers and format block and, for a wave format block that
// holds one, the tag that the module names the audio by.
std::string DescribeMediaType(const AM_MEDIA_TYPE& type) {
  JsonObject json;
  json.Add("majortype", JsonGuid(type.majortype))
      .Add("subtype", JsonGuid(type.subtype))
      .Add("formattype", JsonGuid(type.formattype))
      .Add("cbFormat", std::to_string(type.cbFormat))
      .Add("format", type.pbFormat != nullptr ? JsonHex(type.pbFormat, type.cbFormat) : "null");
  if (IsEqualGUID(type.formattype, FORMAT_WaveFormatEx) && type.pbFormat != nullptr &&
      type.cbFormat >= sizeof(WORD)) {
    const auto tag = static_cast<std::uint16_t>(type.pbFormat[0] | type.pbFormat[1] << 8);
    json.Add("waveFormatTag", JsonString(WaveTagText(tag)));
  }
  return json.Text();
}

// Describes the seeking interface's answers: QueryInterface, SetTimeFormat with media time,
// GetDuration and the duration in 100-nanosecond units.
std::string DescribeDuration(IGraphBuilder* graph) {
  JsonObject json;
  ComRef<IMediaSeeking> seeking;
  const HRESULT queried = graph->QueryInterface(IID_IMediaSeeking, seeking.put_void());
  json.Add("queryInterface", JsonStatus(queried));
  if (FAILED(queried)) return json.Text();
  const HRESULT formatSet = seeking->SetTimeFormat(&TIME_FORMAT_MEDIA_TIME);
  json.Add("setTimeFormat", JsonStatus(formatSet));
  if (FAILED(formatSet)) return json.Text();
  LONGLONG units = 0;
  const HRESULT got = seeking->GetDuration(&units);
  json.Add("getDuration", JsonStatus(got));
  if (SUCCEEDED(got)) json.Add("value", std::to_string(units));
  return json.Text();
}

// Describes a pin: its direction and the media type the module would take for it, the
// connection's or, when the pin is not connected, the first one it offers.
std::string DescribePin(IPin* pin) {
  JsonObject json;
  PIN_DIRECTION direction = PINDIR_INPUT;
  const HRESULT directionStatus = pin->QueryDirection(&direction);
  json.Add("direction", FAILED(directionStatus)      ? JsonStatus(directionStatus)
                        : direction == PINDIR_OUTPUT ? JsonString("output")
                                                     : JsonString("input"));
  MediaTypeContents connected;
  const HRESULT connection = pin->ConnectionMediaType(connected.get());
  json.Add("connectionMediaType", JsonStatus(connection));
  if (SUCCEEDED(connection))
    return json.Add("mediaType", DescribeMediaType(*connected.get())).Text();
  if (connection != VFW_E_NOT_CONNECTED) return json.Text();

  ComRef<IEnumMediaTypes> types;
  const HRESULT enumerated = pin->EnumMediaTypes(types.put());
  json.Add("enumMediaTypes", JsonStatus(enumerated));
  if (enumerated != S_OK) return json.Text();
  types->Reset();
  MediaTypeRecord offered;
  const HRESULT next = types->Next(1, offered.put(), nullptr);
  json.Add("next", JsonStatus(next));
  if (next == S_OK && offered.get() != nullptr)
    json.Add("mediaType", DescribeMediaType(*offered.get()));
  return json.Text();
}

std::string DescribeFilter(IBaseFilter* filter) {
  JsonObject json;
  FILTER_INFO info{};
  const HRESULT infoStatus = filter->QueryFilterInfo(&info);
  ComRef<IFilterGraph> infoGraph;
  infoGraph.Attach(info.pGraph);
  json.Add("name", SUCCEEDED(infoStatus)
                       ? JsonString(Utf16ToUtf8Replacing(info.achName, std::size(info.achName)))
                       : JsonStatus(infoStatus));
  ComRef<IEnumPins> pins;
  const HRESULT enumerated = filter->EnumPins(pins.put());
  AddEnumeration<IPin>(json, "enumPins", "pins", enumerated, pins.get(), DescribePin);
  return json.Text();
}

// Adds the filter enumerator's status and every filter in its order.
void DescribeFilters(IGraphBuilder* graph, JsonObject& json) {
  ComRef<IEnumFilters> filters;
  const HRESULT enumerated = graph->EnumFilters(filters.put());
  AddEnumeration<IBaseFilter>(json, "enumFilters", "filters", enumerated, filters.get(),
                              DescribeFilter);
}

}  // namespace

GraphReport ReportGraph(const std::string& folder, const std::string& name) {
  JsonObject json;
  ComRef<IGraphBuilder> graph;
  const HRESULT created =
      CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                       IID_IGraphBuilder, graph.put_void());
  json.Add("createInstance", JsonStatus(created));
  if (FAILED(created)) return {json.Text(), false};

  HRESULT converted = S_OK;
  std::optional<AutomationString> path = JoinedAutomationPath(folder, name, converted);
  if (!path) return {json.Add("pathConversion", JsonStatus(converted)).Text(), false};
  json.Add("path", JsonString(Utf16ToUtf8Replacing(path->get(), SysStringLen(path->get()))));
  const HRESULT rendered = graph->RenderFile(path->get(), nullptr);
  path.reset();
  json.Add("renderFile", JsonStatus(rendered));
  if (FAILED(rendered)) return {json.Text(), false};

  json.Add("duration", DescribeDuration(graph.get()));
  DescribeFilters(graph.get(), json);
  return {json.Text(), true};
}
