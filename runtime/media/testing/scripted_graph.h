// Testing API: graphs that RenderFile builds from a script for a registered path, with the
// faults each method shows. Used by tests only, never by the module.
#ifndef TARVELO_RUNTIME_MEDIA_TESTING_SCRIPTED_GRAPH_H_
#define TARVELO_RUNTIME_MEDIA_TESTING_SCRIPTED_GRAPH_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/testing/live_counts.h"

namespace mediaplatform::testing {

struct ScriptedMediaType {
  GUID majortype = GUID_NULL, subtype = GUID_NULL, formattype = GUID_NULL;
  std::vector<BYTE> format{};  // the format block; cbFormat is its size (0: null pbFormat)
  bool withUnknown = false;  // pUnk set to a counted object of the platform's
};

// A connected pin has no peer here: ConnectedTo gives VFW_E_NOT_CONNECTED. Like every pin it
// is disconnected when the graph's last reference goes.
struct ScriptedPin {
  PIN_DIRECTION direction = PINDIR_OUTPUT;
  std::optional<ScriptedMediaType> connection{};  // set: connected with this type
  std::vector<ScriptedMediaType> offered{};     // EnumMediaTypes' types, in order
  HRESULT connectionMediaTypeHr = S_OK;  // not S_OK: ConnectionMediaType returns it, fills nothing
  std::size_t connectionMediaTypeHrFromCall = 1;  // ...from this call on (1: every call)
  HRESULT queryDirectionHr = S_OK;       // not S_OK: QueryDirection returns it, writes nothing
  HRESULT enumMediaTypesHr = S_OK;       // not S_OK: EnumMediaTypes returns it, null out
};

struct ScriptedFilter {
  std::u16string name{};             // 128 characters give a name with no terminator
  std::vector<ScriptedPin> pins{};   // in enumeration order
  HRESULT queryFilterInfoHr = S_OK;  // not S_OK: QueryFilterInfo returns it, writes nothing
  HRESULT enumPinsHr = S_OK;         // not S_OK: EnumPins returns it, null out
};

struct ScriptedGraph {
  std::vector<ScriptedFilter> filters{};   // in the enumerator's order
  HRESULT renderFileHr = S_OK;             // negative: RenderFile fails with it; else returned
  std::optional<REFERENCE_TIME> duration{}; // none: GetDuration fails with E_NOTIMPL
  bool hasSeeking = true;                  // false: QueryInterface(IID_IMediaSeeking) fails
  HRESULT setTimeFormatHr = S_OK;          // negative: SetTimeFormat fails with it; else returned
  HRESULT getDurationHr = S_OK;            // negative: GetDuration fails with it; else returned
  HRESULT enumFiltersHr = S_OK;            // not S_OK: EnumFilters returns it, null out
  std::optional<std::size_t> filterNextFailsAfter{};  // Next fails after this many filters
  HRESULT filterNextHr = E_FAIL;                    // with this status
};

// Registers a graph for the path RenderFile receives (UTF-8, exactly as given).
MEDIAPLATFORM_API void RegisterScriptedGraph(const std::string& path, ScriptedGraph graph);
// Forgets every registered graph and the last rendered path.
MEDIAPLATFORM_API void ClearScriptedGraphs();
// The path of the last RenderFile call (UTF-8, as received), if any.
MEDIAPLATFORM_API std::optional<std::string> LastRenderedPath();

}  // namespace mediaplatform::testing

#endif  // TARVELO_RUNTIME_MEDIA_TESTING_SCRIPTED_GRAPH_H_
