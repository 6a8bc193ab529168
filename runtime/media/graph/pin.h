// A pin of the platform's filters: its direction, the types it offers and its connection.
#ifndef TARVELO_RUNTIME_MEDIA_GRAPH_PIN_H_
#define TARVELO_RUNTIME_MEDIA_GRAPH_PIN_H_

#include <optional>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/graph/media_type.h"

namespace mediaplatform {

class Filter;

// Lives inside its filter: AddRef and Release count on the filter.
class Pin final : public IPin {
 public:
  Pin(Filter& filter, PIN_DIRECTION direction, std::vector<MediaType> offered);
  Pin(const Pin&) = delete;
  Pin& operator=(const Pin&) = delete;
  ~Pin();

  // Connects the pin with type; a peer, when given, is connected back to this pin.
  void Connect(Pin* peer, MediaType type);
  // Breaks the connection on both sides.
  void Unplug();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) override;
  HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
  HRESULT STDMETHODCALLTYPE Disconnect() override;
  HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) override;
  HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) override;
  HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override;
  HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) override;
  HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) override;
  HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* type) override;
  HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) override;
  HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin** pins, ULONG* count) override;
  HRESULT STDMETHODCALLTYPE EndOfStream() override;
  HRESULT STDMETHODCALLTYPE BeginFlush() override;
  HRESULT STDMETHODCALLTYPE EndFlush() override;
  HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop,
                                       double rate) override;

 private:
  Filter& filter_;
  PIN_DIRECTION direction_;
  std::vector<MediaType> offered_;
  std::optional<MediaType> connection_;
  Pin* peer_ =
      nullptr;  // the connected pin, when it is one of ours; both sides are unplugged together
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_GRAPH_PIN_H_
