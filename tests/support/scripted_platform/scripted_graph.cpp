#include "tests/support/scripted_platform/scripted_graph.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "tests/support/scripted_platform/scripted_objects.h"
#include "tests/support/scripted_platform/scripted_renders.h"

namespace tarvelo::test {
namespace {

// The class object of the scripted graph manager; it lives as long as the process and counts
// no references.
class ScriptedGraphClass final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_IClassFactory))
      return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  // Answers as the platform's own class does.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (!IsEqualGUID(riid, IID_IGraphBuilder) && !IsEqualGUID(riid, IID_IFilterGraph) &&
        !IsEqualGUID(riid, IID_IUnknown))
      return E_NOINTERFACE;
    return NewScriptedGraphManager(riid, object);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// The registered graphs, the last rendered path and the class object's registration; tests
// may render from any thread.
struct Registry {
  Registry() { Register(); }

  void Register() {
    CoRegisterClassObject(CLSID_FilterGraph, &graphClass, context, REGCLS_MULTIPLEUSE,
                          &registration);
  }

  std::mutex mutex;
  std::map<std::string, ScriptedGraph> graphs;
  std::optional<std::string> lastRenderedPath;
  std::vector<std::string> calls;
  ScriptedGraphClass graphClass;
  DWORD context = CLSCTX_INPROC_SERVER;
  DWORD registration = 0;
};

Registry& TheRegistry() {
  // Never destroyed: the platform holds the class object until the process ends.
  static Registry& registry = *new Registry;
  return registry;
}

// Registers the class object as the program starts, so that the first graph of every test
// is already a scripted one.
[[maybe_unused]] const Registry& kRegistered = TheRegistry();

}  // namespace

void RegisterScriptedGraph(const std::string& path, ScriptedGraph graph) {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  registry.graphs.insert_or_assign(path, std::move(graph));
}

void ClearScriptedGraphs() {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  registry.graphs.clear();
  registry.lastRenderedPath.reset();
  registry.calls.clear();
}

std::optional<std::string> LastRenderedPath() {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  return registry.lastRenderedPath;
}

std::vector<std::string> ScriptedCalls() {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  return registry.calls;
}

void RecordScriptedCall(std::string call) {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  registry.calls.push_back(std::move(call));
}

// Moves the class object's registration to the new context under the registry's lock.
ScopedScriptedGraphContext::ScopedScriptedGraphContext(DWORD context) {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  previous_ = std::exchange(registry.context, context);
  CoRevokeClassObject(registry.registration);
  registry.Register();
}

ScopedScriptedGraphContext::~ScopedScriptedGraphContext() {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  registry.context = previous_;
  CoRevokeClassObject(registry.registration);
  registry.Register();
}

std::optional<ScriptedGraph> ScriptFor(const std::string& path) {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  registry.lastRenderedPath = path;
  const auto found = registry.graphs.find(path);
  if (found == registry.graphs.end()) return std::nullopt;
  return found->second;
}

// Takes the class object out while the platform makes its own manager, under the registry's
// lock: a graph that another thread creates in that moment is the platform's own, which no
// test does today (the tests that render on several threads use no scripts).
HRESULT NewPlatformGraphManager(mediaplatform::Ref<IGraphBuilder>& graph) {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  CoRevokeClassObject(registry.registration);
  void* object = nullptr;
  const HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IGraphBuilder, &object);
  registry.Register();
  graph = mediaplatform::Ref<IGraphBuilder>::Adopt(static_cast<IGraphBuilder*>(object));
  return hr;
}

}  // namespace tarvelo::test
