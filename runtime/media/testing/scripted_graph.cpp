/*
 * Tests store scripts by path in one registry guarded by a mutex, and RenderScriptedGraph turns
 * the script for a path into filters, pins and media types inside the caller's graph. It copies
 * the script under the lock and builds from the copy, putting the filters in first and setting the
 * graph's faults last. A script stays registered until it is replaced or cleared, so one path can
 * be rendered many times, with new filters each time.
 */
#include "runtime/media/testing/scripted_graph.h"

#include <map>
#include <mutex>
#include <ranges>

#include "runtime/media/com/com_object.h"
#include "runtime/media/com/com_ref.h"
#include "runtime/media/graph/filter.h"
#include "runtime/media/graph/filter_graph.h"
#include "runtime/media/testing/scripted_render.h"

namespace mediaplatform::testing {
namespace {

// Stands in for a media type's pUnk: an object that only counts its references.
class CountedUnknown final : public ComObject<IUnknown> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Answers for IUnknown alone; for another interface the caller's pointer is already null, as
    // COM asks of a failed query.
    if (!IsEqualGUID(riid, IID_IUnknown)) return E_NOINTERFACE;
    *object = static_cast<IUnknown*>(this);
    // The pointer handed out carries a reference of its own, which the caller must release.
    AddRef();
    return S_OK;
  }
};

// Holds the registered graphs and the last rendered path; tests may render from any thread.
struct Registry {
  std::mutex mutex;
  std::map<std::string, ScriptedGraph> graphs;
  std::optional<std::string> lastRenderedPath;
};

// Built on the first call, once even when threads race for it; later calls return the same object.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// With withUnknown set, each call makes a new CountedUnknown, so two media types built from one
// script do not share theirs.
MediaType ToMediaType(const ScriptedMediaType& scripted) {
  return {.majortype = scripted.majortype,
          .subtype = scripted.subtype,
          .formattype = scripted.formattype,
          .format = scripted.format,
          .unknown = scripted.withUnknown ? Ref<IUnknown>::Adopt(new CountedUnknown) : Ref<IUnknown>()};
}

Ref<Filter> ToFilter(const ScriptedFilter& scripted) {
  auto filter = Ref<Filter>::Adopt(new Filter(
      scripted.name,
      {.queryFilterInfo = scripted.queryFilterInfoHr, .enumPins = scripted.enumPinsHr}));
  for (const ScriptedPin& pin : scripted.pins) {
    std::vector<MediaType> offered;
    for (const ScriptedMediaType& type : pin.offered) offered.push_back(ToMediaType(type));
    Pin& added = filter->AddPin(pin.direction, std::move(offered),
                                {.connectionMediaType = pin.connectionMediaTypeHr,
                                 .connectionMediaTypeFromCall = pin.connectionMediaTypeHrFromCall,
                                 .queryDirection = pin.queryDirectionHr,
                                 .enumMediaTypes = pin.enumMediaTypesHr});
    // The peer is null because a script describes only the connection's type; a pin without one is
    // left unconnected.
    if (pin.connection) added.Connect(nullptr, ToMediaType(*pin.connection));
  }
  return filter;
}

}  // namespace

void RegisterScriptedGraph(const std::string& path, ScriptedGraph graph) {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  // Registering a path again replaces its script, where a plain insert would keep the old one.
  registry.graphs.insert_or_assign(path, std::move(graph));
}

void ClearScriptedGraphs() {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  registry.graphs.clear();
  registry.lastRenderedPath.reset();
}

std::optional<std::string> LastRenderedPath() {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  return registry.lastRenderedPath;
}

void RememberRenderedPath(const std::string& path) {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  registry.lastRenderedPath = path;
}

// An unknown path and a failing renderFileHr both return before the graph is touched. A failed
// InsertFilter returns its own status and leaves the filters inserted so far in the graph.
std::optional<HRESULT> RenderScriptedGraph(FilterGraph& graph, const std::string& path) {
  Registry& registry = TheRegistry();
  ScriptedGraph script;
  {
    std::scoped_lock lock(registry.mutex);
    const auto found = registry.graphs.find(path);
    if (found == registry.graphs.end()) return std::nullopt;
    // The copy lets the filters be built without the lock, and a concurrent clear or new
    // registration cannot pull the script away.
    script = found->second;
  }
  // A success status other than S_OK passes this test and is returned at the end, after the graph
  // is built.
  if (FAILED(script.renderFileHr)) return script.renderFileHr;
  // The manager enumerates the filter added last first, so the script's last one goes in first.
  for (const ScriptedFilter& scripted : script.filters | std::views::reverse) {
    // A script of A, B, C is inserted as C, B, A and so enumerated as A, B, C. The temporary Ref
    // holds the filter until InsertFilter has returned.
    if (HRESULT hr = graph.InsertFilter(ToFilter(scripted).get(), scripted.name); FAILED(hr))
      return hr;
  }
  graph.SetDuration(script.duration);
  // Stays empty when the script gives no count, so filterNextHr alone has no effect.
  std::optional<NextFault> filterNext;
  if (script.filterNextFailsAfter)
    filterNext = NextFault{.after = *script.filterNextFailsAfter, .status = script.filterNextHr};
  graph.SetFaults({.hasSeeking = script.hasSeeking,
                   .setTimeFormat = script.setTimeFormatHr,
                   .getDuration = script.getDurationHr,
                   .enumFilters = script.enumFiltersHr,
                   .filterNext = filterNext});
  return script.renderFileHr;
}

}  // namespace mediaplatform::testing
