#include "runtime/media/readers/graph_from_layout.h"

#include <algorithm>
#include <utility>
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

// A filter made for the graph and the name it is to join it with; the filter takes the name
// there, so it is made without one.
struct NamedFilter {
  Ref<Filter> filter;
  LPCWSTR name;
};

Ref<Filter> NewFilter() { return Ref<Filter>::Adopt(new Filter(std::u16string())); }

// Returns the list of types of a pin that offers one.
std::vector<MediaType> Offering(MediaType type) {
  std::vector<MediaType> offered;
  offered.push_back(std::move(type));
  return offered;
}

}  // namespace

HRESULT BuildGraphFromLayout(FilterGraph& graph, ContainerLayout layout) {
  if (std::ranges::none_of(layout.streams, IsRendered)) return VFW_E_CANNOT_RENDER;

  // Every filter is made and connected before the first joins: running out of memory while
  // they are made leaves the graph as it was.
  std::vector<NamedFilter> filters;
  filters.reserve(layout.streams.size() + 2);
  Ref<Filter> splitter = NewFilter();
  if (!layout.readsFileItself) {
    MediaType fileType{.majortype = MEDIATYPE_Stream, .subtype = layout.containerSubtype};
    Ref<Filter> source = NewFilter();
    source->AddPin(PINDIR_OUTPUT, Offering(fileType))
        .Connect(&splitter->AddPin(PINDIR_INPUT, {}), std::move(fileType));
    filters.push_back({std::move(source), u"File Source (Async.)"});
  }
  filters.push_back({splitter, layout.splitterName.c_str()});
  std::size_t renderers = 0;

  for (StreamLayout& stream : layout.streams) {
    MediaType type{.majortype = stream.majortype,
                   .subtype = stream.subtype,
                   .formattype = stream.formattype,
                   .format = std::move(stream.format)};
    if (!IsRendered(stream)) {
      splitter->AddPin(PINDIR_OUTPUT, Offering(std::move(type)));
      continue;
    }
    Ref<Filter> renderer = NewFilter();
    const bool video = IsVideo(stream);
    splitter->AddPin(PINDIR_OUTPUT, Offering(type))
        .Connect(&renderer->AddPin(PINDIR_INPUT, {}), std::move(type));
    filters.push_back({std::move(renderer), video ? u"Video Renderer" : u"Audio Renderer"});
    ++renderers;
  }

  for (const NamedFilter& named : filters) {
    if (HRESULT hr = graph.AddFilter(named.filter.get(), named.name); FAILED(hr)) return hr;
  }
  graph.SetDuration(layout.duration);
  return renderers == layout.streams.size() ? S_OK : VFW_S_PARTIAL_RENDER;
}

}  // namespace mediaplatform
