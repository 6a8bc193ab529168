#include "platform/media_api.h"
#include "runtime/media/com/class_objects.h"
#include "runtime/media/com/com_init.h"
#include "runtime/media/com/com_ref.h"
#include "runtime/media/com/no_throw.h"
#include "runtime/media/graph/filter_graph.h"
#include "runtime/media/readers/render_file.h"

// A registered class object answers first; the platform's own class is the filter graph
// manager, in process, offering IGraphBuilder, IFilterGraph and IUnknown. It is made here,
// above the graph's room, because here it is handed the file readers that render its files.
extern "C" HRESULT WINAPI CoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context,
                                           REFIID riid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!mediaplatform::IsComInitialized()) return CO_E_NOTINITIALIZED;
  if (auto factory = mediaplatform::RegisteredClassFactory(classId, context))
    return factory->CreateInstance(outer, riid, object);
  if (!IsEqualGUID(classId, CLSID_FilterGraph) || (context & CLSCTX_INPROC_SERVER) == 0)
    return REGDB_E_CLASSNOTREG;
  if (outer) return CLASS_E_NOAGGREGATION;
  if (!IsEqualGUID(riid, IID_IGraphBuilder) && !IsEqualGUID(riid, IID_IFilterGraph) &&
      !IsEqualGUID(riid, IID_IUnknown))
    return E_NOINTERFACE;
  return mediaplatform::NoThrow([&] {
    auto graph = mediaplatform::Ref<mediaplatform::FilterGraph>::Adopt(
        new mediaplatform::FilterGraph(&mediaplatform::RenderPath));
    return graph->QueryInterface(riid, object);
  });
}
