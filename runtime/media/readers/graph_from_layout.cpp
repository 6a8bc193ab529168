#include "runtime/media/readers/graph_from_layout.h"

#include <algorithm>
#include <vector>

#include "runtime/media/com/com_ref.h"
#include "runtime/media/graph/filter.h"
#include "runtime/media/graph/filter_graph.h"

namespace mediaplatform {
namespace {

bool IsVideo(const StreamLayout& stream) { return IsEqualGUID(stream.majortype, MEDIATYPE_Video); }

bool IsRendered(const StreamLayout& stream) {
  return IsVideo(stream) || IsEqualGUID(stream.majortype, MEDIATYPE_Audio);
}

Ref<Filter> NewFilter(std::u16string name) { return Ref<Filter>::Adopt(new Filter(std::move(name))); }

}  // namespace

HRESULT BuildGraphFromLayout(FilterGraph& graph, const ContainerLayout& layout) {
  if (std::ranges::none_of(layout.streams, IsRendered)) return VFW_E_CANNOT_RENDER;

  std::vector<Ref<Filter>> filters;
  Ref<Filter> splitter = NewFilter(layout.splitterName);
  if (!layout.readsFileItself) {
    const MediaType fileType{.majortype = MEDIATYPE_Stream, .subtype = layout.containerSubtype};
    Ref<Filter> source = NewFilter(u"File Source (Async.)");
    source->AddPin(PINDIR_OUTPUT, {fileType}).Connect(&splitter->AddPin(PINDIR_INPUT, {}), fileType);
    filters.push_back(std::move(source));
  }
  filters.push_back(splitter);
  std::size_t renderers = 0;

  for (const StreamLayout& stream : layout.streams) {
    const MediaType type{.majortype = stream.majortype,
                         .subtype = stream.subtype,
                         .formattype = stream.formattype,
                         .format = stream.format};
    Pin& output = splitter->AddPin(PINDIR_OUTPUT, {type});
    if (!IsRendered(stream)) continue;
    Ref<Filter> renderer = NewFilter(IsVideo(stream) ? u"Video Renderer" : u"Audio Renderer");
    output.Connect(&renderer->AddPin(PINDIR_INPUT, {}), type);
    filters.push_back(std::move(renderer));
    ++renderers;
  }

  for (const Ref<Filter>& filter : filters) {
    if (HRESULT hr = graph.AddFilter(filter.get(), filter->Name().c_str()); FAILED(hr)) return hr;
  }
  graph.SetDuration(layout.duration);
  return renderers == layout.streams.size() ? S_OK : VFW_S_PARTIAL_RENDER;
}

}  // namespace mediaplatform
