/*
 * Answers a caller's queries about a pin: its direction, the types it offers, its connection and
 * its owning filter. The calls that would negotiate a connection or carry a stream return
 * E_NOTIMPL. Connections are made by the Connect overload that takes a Pin and broken by Unplug,
 * and these two keep the type and peer pointer of both ends in step.
 */
#include "runtime/media/graph/pin.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "runtime/media/com/no_throw.h"
#include "runtime/media/graph/filter.h"
#include "runtime/media/graph/snapshot_enum.h"

namespace mediaplatform {

Pin::Pin(Filter& filter, PIN_DIRECTION direction, std::vector<MediaType> offered)
    : filter_(filter), direction_(direction), offered_(std::move(offered)) {}

// Peers point at each other without holding a reference, so a pin being destroyed must clear the
// other side's pointer.
Pin::~Pin() { Unplug(); }

void Pin::Connect(Pin* peer, MediaType type) {
  Unplug();
  if (peer) {
    // The peer may still be joined to a third pin, which would otherwise keep pointing at it.
    peer->Unplug();
    // Copied, not moved, because this pin's own side still needs type below.
    peer->connection_ = type;
    peer->peer_ = this;
    peer_ = peer;
  }
  connection_ = std::move(type);
}

void Pin::Unplug() {
  if (peer_) {
    peer_->connection_.reset();
    peer_->peer_ = nullptr;
  }
  connection_.reset();
  peer_ = nullptr;
}

HRESULT Pin::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_IPin)) return E_NOINTERFACE;
  *object = static_cast<IPin*>(this);
  AddRef();
  return S_OK;
}

ULONG Pin::AddRef() { return filter_.AddRef(); }

ULONG Pin::Release() { return filter_.Release(); }

HRESULT Pin::Connect(IPin*, const AM_MEDIA_TYPE*) { return E_NOTIMPL; }

HRESULT Pin::ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) { return E_NOTIMPL; }

HRESULT Pin::Disconnect() { return E_NOTIMPL; }

HRESULT Pin::ConnectedTo(IPin** pin) {
  if (!pin) return E_POINTER;
  *pin = nullptr;
  // A pin connected with a null peer ends here too, although ConnectionMediaType still gives its
  // type.
  if (!peer_) return VFW_E_NOT_CONNECTED;
  *pin = peer_;
  peer_->AddRef();
  return S_OK;
}

HRESULT Pin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
  if (!type) return E_POINTER;
  if (!connection_) {
    *type = AM_MEDIA_TYPE{};
    return VFW_E_NOT_CONNECTED;
  }
  return CopyMediaType(*connection_, *type);
}

HRESULT Pin::QueryPinInfo(PIN_INFO* info) {
  if (!info) return E_POINTER;
  const std::u16string_view name = direction_ == PINDIR_INPUT ? u"Input" : u"Output";
  *info = PIN_INFO{};
  // The zeroed struct supplies the terminator after the copied name.
  std::ranges::copy(name, std::begin(info->achName));
  info->dir = direction_;
  info->pFilter = &filter_;
  filter_.AddRef();
  return S_OK;
}

HRESULT Pin::QueryDirection(PIN_DIRECTION* direction) {
  if (!direction) return E_POINTER;
  *direction = direction_;
  return S_OK;
}

HRESULT Pin::QueryId(LPWSTR*) { return E_NOTIMPL; }

HRESULT Pin::QueryAccept(const AM_MEDIA_TYPE*) { return E_NOTIMPL; }

HRESULT Pin::EnumMediaTypes(IEnumMediaTypes** types) {
  if (!types) return E_POINTER;
  *types = nullptr;
  // Copying the offered types can throw; the slot is assigned only after construction, so it then
  // stays null.
  return NoThrow([&] {
    *types = new MediaTypeEnum(offered_);
    return S_OK;
  });
}

HRESULT Pin::QueryInternalConnections(IPin**, ULONG*) { return E_NOTIMPL; }

HRESULT Pin::EndOfStream() { return E_NOTIMPL; }

HRESULT Pin::BeginFlush() { return E_NOTIMPL; }

HRESULT Pin::EndFlush() { return E_NOTIMPL; }

HRESULT Pin::NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) { return E_NOTIMPL; }

}  // namespace mediaplatform
