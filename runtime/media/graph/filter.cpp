/*
 * Implements a filter as a name, a list of pins and a pointer to its graph. Pins are added with
 * AddPin, and EnumPins hands out a counted snapshot of them. JoinFilterGraph sets the graph and
 * name that QueryFilterInfo later reports. The graph pointer is uncounted, since the graph holds
 * references to its filters and a counted one would form a cycle. The streaming, clock and lookup
 * methods only return E_NOTIMPL.
 */
#include "runtime/media/graph/filter.h"

#include <algorithm>
#include <iterator>

#include "runtime/media/com/no_throw.h"
#include "runtime/media/graph/snapshot_enum.h"

namespace mediaplatform {

Filter::Filter(std::u16string name) : name_(std::move(name)) {}

Filter::~Filter() = default;

Pin& Filter::AddPin(PIN_DIRECTION direction, std::vector<MediaType> offered) {
  return pins_.emplace_back(*this, direction, std::move(offered));
}

HRESULT Filter::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_IPersist) &&
      !IsEqualGUID(riid, IID_IMediaFilter) && !IsEqualGUID(riid, IID_IBaseFilter))
    return E_NOINTERFACE;
  *object = static_cast<IBaseFilter*>(this);
  AddRef();
  return S_OK;
}

HRESULT Filter::GetClassID(CLSID*) { return E_NOTIMPL; }

HRESULT Filter::Stop() { return E_NOTIMPL; }

HRESULT Filter::Pause() { return E_NOTIMPL; }

HRESULT Filter::Run(REFERENCE_TIME) { return E_NOTIMPL; }

HRESULT Filter::GetState(DWORD, FILTER_STATE*) { return E_NOTIMPL; }

HRESULT Filter::SetSyncSource(IReferenceClock*) { return E_NOTIMPL; }

HRESULT Filter::GetSyncSource(IReferenceClock**) { return E_NOTIMPL; }

HRESULT Filter::EnumPins(IEnumPins** pins) {
  if (!pins) return E_POINTER;
  *pins = nullptr;
  return NoThrow([&] {
    std::vector<Ref<IPin>> snapshot;
    snapshot.reserve(pins_.size());
    for (Pin& pin : pins_) snapshot.push_back(Ref<IPin>::Share(&pin));
    *pins = new PinEnum(std::move(snapshot));
    return S_OK;
  });
}

HRESULT Filter::FindPin(LPCWSTR, IPin**) { return E_NOTIMPL; }

HRESULT Filter::QueryFilterInfo(FILTER_INFO* info) {
  if (!info) return E_POINTER;
  *info = FILTER_INFO{};
  // The record was zeroed above, so a name shorter than the array ends in a null without a
  // separate write.
  std::copy_n(name_.begin(), std::min<std::size_t>(name_.size(), MAX_FILTER_NAME),
              std::begin(info->achName));
  info->pGraph = graph_;
  // The caller receives a counted graph pointer and must release it.
  if (graph_) graph_->AddRef();
  return S_OK;
}

HRESULT Filter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
  return NoThrow([&] {
    // Copying the name can run out of memory, so it comes before graph_ changes; a null name keeps
    // the old one.
    if (name) name_ = name;
    graph_ = graph;
    if (!graph)
      for (Pin& pin : pins_) pin.Unplug();
    return S_OK;
  });
}

HRESULT Filter::QueryVendorInfo(LPWSTR*) { return E_NOTIMPL; }

}  // namespace mediaplatform
