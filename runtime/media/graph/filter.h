// A filter of the platform's graphs: its name, its pins and the graph that it belongs to.
#ifndef TARVELO_RUNTIME_MEDIA_GRAPH_FILTER_H_
#define TARVELO_RUNTIME_MEDIA_GRAPH_FILTER_H_

#include <list>
#include <string>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/com/com_object.h"
#include "runtime/media/graph/pin.h"

namespace mediaplatform {

class Filter final : public ComObject<IBaseFilter> {
 public:
  explicit Filter(std::u16string name);

  const std::u16string& Name() const { return name_; }

  // Adds a pin, owned by the filter, after the others.
  Pin& AddPin(PIN_DIRECTION direction, std::vector<MediaType> offered);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;

  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) override;

  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE Pause() override;
  HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;
  HRESULT STDMETHODCALLTYPE GetState(DWORD timeoutMs, FILTER_STATE* state) override;
  HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* clock) override;
  HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override;

  HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
  HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;
  // Copies up to MAX_FILTER_NAME characters of the name, with a terminator when there is room.
  HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override;
  // Keeps the graph without a reference (the graph owns its filters); a null graph means the
  // filter leaves it, and its pins are disconnected.
  HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
  HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* vendorInfo) override;

 private:
  ~Filter() override;

  std::u16string name_;
  std::list<Pin> pins_;  // a list keeps each pin where it was made, one allocation each
  IFilterGraph* graph_ = nullptr;
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_GRAPH_FILTER_H_
