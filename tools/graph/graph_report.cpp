#include "tools/graph/graph_report.h"

#include <iterator>
#include <memory>
#include <vector>

#include "platform/media_api.h"
#include "tools/graph/json_text.h"
#include "tools/graph/platform_owners.h"
#include "tools/graph/utf16_text.h"

namespace {

struct FreeAutomationString {
  void operator()(OLECHAR* text) const { SysFreeString(text); }
};
using AutomationText = std::unique_ptr<OLECHAR, FreeAutomationString>;

// Converts 8-bit text in the system code page to a new automation string; returns the status.
HRESULT ToAutomationText(const std::string& text, AutomationText& automation) {
  const int units = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (units == 0) return HRESULT_FROM_WIN32(GetLastError());
  std::vector<WCHAR> wide(static_cast<std::size_t>(units));
  if (MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), units) == 0)
    return HRESULT_FROM_WIN32(GetLastError());
  automation.reset(SysAllocString(wide.data()));
  return automation ? S_OK : E_OUTOFMEMORY;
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
      Item* rawItem = nullptr;
      const HRESULT next = items->Next(1, &rawItem, nullptr);
      const Ref<Item> item(rawItem);
      if (next != S_OK) break;
      described.push_back(describe(item.get()));
    }
  }
  json.Add(itemsName, JsonArray(described));
}

std::string DescribeMediaType(const AM_MEDIA_TYPE& type) {
  return JsonObject()
      .Add("majortype", JsonGuid(type.majortype))
      .Add("subtype", JsonGuid(type.subtype))
      .Add("formattype", JsonGuid(type.formattype))
      .Add("cbFormat", std::to_string(type.cbFormat))
      .Add("format", type.pbFormat != nullptr ? JsonHex(type.pbFormat, type.cbFormat) : "null")
      .Text();
}

// Describes the seeking interface's answers: QueryInterface, SetTimeFormat with media time,
// GetDuration and the duration in 100-nanosecond units.
std::string DescribeDuration(IGraphBuilder* graph) {
  JsonObject json;
  IMediaSeeking* rawSeeking = nullptr;
  const HRESULT queried =
      graph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&rawSeeking));
  const Ref<IMediaSeeking> seeking(rawSeeking);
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
  OwnedMediaType type;
  const HRESULT connection = pin->ConnectionMediaType(type.Contents());
  json.Add("connectionMediaType", JsonStatus(connection));
  if (SUCCEEDED(connection))
    return json.Add("mediaType", DescribeMediaType(*type.Contents())).Text();
  if (connection != VFW_E_NOT_CONNECTED) return json.Text();

  IEnumMediaTypes* rawTypes = nullptr;
  const HRESULT enumerated = pin->EnumMediaTypes(&rawTypes);
  const Ref<IEnumMediaTypes> types(rawTypes);
  json.Add("enumMediaTypes", JsonStatus(enumerated));
  if (enumerated != S_OK) return json.Text();
  types->Reset();
  const HRESULT next = types->Next(1, type.RecordSlot(), nullptr);
  json.Add("next", JsonStatus(next));
  if (next == S_OK && type.Record() != nullptr)
    json.Add("mediaType", DescribeMediaType(*type.Record()));
  return json.Text();
}

std::string DescribeFilter(IBaseFilter* filter) {
  JsonObject json;
  FILTER_INFO info{};
  const HRESULT infoStatus = filter->QueryFilterInfo(&info);
  const Ref<IFilterGraph> infoGraph(info.pGraph);
  json.Add("name", SUCCEEDED(infoStatus)
                       ? JsonString(Utf16ToUtf8(info.achName, std::size(info.achName)))
                       : JsonStatus(infoStatus));
  IEnumPins* rawPins = nullptr;
  const HRESULT enumerated = filter->EnumPins(&rawPins);
  const Ref<IEnumPins> pins(rawPins);
  AddEnumeration<IPin>(json, "enumPins", "pins", enumerated, pins.get(), DescribePin);
  return json.Text();
}

// Adds the filter enumerator's status and every filter in its order.
void DescribeFilters(IGraphBuilder* graph, JsonObject& json) {
  IEnumFilters* rawFilters = nullptr;
  const HRESULT enumerated = graph->EnumFilters(&rawFilters);
  const Ref<IEnumFilters> filters(rawFilters);
  AddEnumeration<IBaseFilter>(json, "enumFilters", "filters", enumerated, filters.get(),
                              DescribeFilter);
}

}  // namespace

GraphReport ReportGraph(const std::string& folder, const std::string& name) {
  JsonObject json;
  IGraphBuilder* rawGraph = nullptr;
  const HRESULT created =
      CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                       IID_IGraphBuilder, reinterpret_cast<void**>(&rawGraph));
  const Ref<IGraphBuilder> graph(rawGraph);
  json.Add("createInstance", JsonStatus(created));
  if (FAILED(created)) return {json.Text(), false};

  AutomationText path;
  const HRESULT converted = ToAutomationText(folder + '\\' + name, path);
  if (FAILED(converted)) return {json.Add("pathConversion", JsonStatus(converted)).Text(), false};
  json.Add("path", JsonString(Utf16ToUtf8(path.get(), SysStringLen(path.get()))));
  const HRESULT rendered = graph->RenderFile(path.get(), nullptr);
  path.reset();
  json.Add("renderFile", JsonStatus(rendered));
  if (FAILED(rendered)) return {json.Text(), false};

  json.Add("duration", DescribeDuration(graph.get()));
  DescribeFilters(graph.get(), json);
  return {json.Text(), true};
}
