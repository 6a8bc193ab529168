// Graphs that RenderFile builds from a script for a registered path, with the faults each
// method shows. Used by tests only, never by the module.
//
// Every fault status follows one rule: S_OK is no fault; a failure makes the call fail with
// it and write or hand out nothing; another success is returned after the call did its work.
#ifndef TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_GRAPH_H_
#define TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_GRAPH_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/media_api.h"
#include "tests/support/scripted_platform/live_counts.h"

namespace tarvelo::test {

struct ScriptedMediaType {
  GUID majortype = GUID_NULL, subtype = GUID_NULL, formattype = GUID_NULL;
  std::vector<BYTE> format{};  // the format block; cbFormat is its size (0: null pbFormat)
  bool withUnknown = false;    // pUnk set to a counted object
};

// A connected pin has no peer here: ConnectedTo gives VFW_E_NOT_CONNECTED. Like every pin it
// is disconnected when the graph's last reference goes.
struct ScriptedPin {
  PIN_DIRECTION direction = PINDIR_OUTPUT;
  std::optional<ScriptedMediaType> connection{};  // set: connected with this type
  std::vector<ScriptedMediaType> offered{};       // EnumMediaTypes' types, in order
  HRESULT connectionMediaTypeHr = S_OK;           // ConnectionMediaType's fault
  std::size_t connectionMediaTypeHrFromCall = 1;  // ...from this call on (1: every call)
  HRESULT queryDirectionHr = S_OK;                // QueryDirection's fault
  HRESULT enumMediaTypesHr = S_OK;                // EnumMediaTypes' fault
};

struct ScriptedFilter {
  std::u16string name{};             // 128 characters give a name with no terminator
  std::vector<ScriptedPin> pins{};   // in enumeration order
  HRESULT queryFilterInfoHr = S_OK;  // QueryFilterInfo's fault
  HRESULT enumPinsHr = S_OK;         // EnumPins' fault
};

struct ScriptedGraph {
  std::vector<ScriptedFilter> filters{};     // in the enumerator's order
  HRESULT renderFileHr = S_OK;               // RenderFile's fault
  std::optional<REFERENCE_TIME> duration{};  // none: GetDuration fails with E_NOTIMPL
  bool hasSeeking = true;                    // false: QueryInterface(IID_IMediaSeeking) fails
  HRESULT setTimeFormatHr = S_OK;            // SetTimeFormat's fault
  HRESULT getDurationHr = S_OK;              // GetDuration's fault
  HRESULT enumFiltersHr = S_OK;              // EnumFilters' fault
  std::optional<std::size_t> filterNextFailsAfter{};  // the filter enumerator's Next, once it
  HRESULT filterNextHr = E_FAIL;                      // handed out this many, shows this fault
};

// Registers a graph for the path RenderFile receives (UTF-8, exactly as given). From the
// start of any program that uses these functions, CoCreateInstance's graph managers take
// the scripts; a path without one renders through the platform's own graph manager.
void RegisterScriptedGraph(const std::string& path, ScriptedGraph graph);
// Forgets every registered graph, the last rendered path and the calls received.
void ClearScriptedGraphs();
// The path of the last RenderFile call (UTF-8, as received), if any.
std::optional<std::string> LastRenderedPath();

// Returns the calls that scripted graphs, filters and pins received, oldest first, each as
// "graph: EnumFilters", "<filter name>: EnumPins" or "<filter name> pin <n>: QueryDirection"
// (pins counted from 0); the calls of enumerators, and reference counting, are not kept.
std::vector<std::string> ScriptedCalls();

// Registers the scripted graph manager's class for the given CoCreateInstance context bits,
// in place of CLSCTX_INPROC_SERVER, while it lives: a CoCreateInstance whose context shares
// none of them gets the platform's own manager.
class ScopedScriptedGraphContext {
 public:
  explicit ScopedScriptedGraphContext(DWORD context);
  ~ScopedScriptedGraphContext();
  ScopedScriptedGraphContext(const ScopedScriptedGraphContext&) = delete;
  ScopedScriptedGraphContext& operator=(const ScopedScriptedGraphContext&) = delete;

 private:
  DWORD previous_;
};

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_SCRIPTED_PLATFORM_SCRIPTED_GRAPH_H_
