// Enumerators over a snapshot taken when they are made: pins, filters and media types.
#ifndef TARVELO_RUNTIME_MEDIA_GRAPH_SNAPSHOT_ENUM_H_
#define TARVELO_RUNTIME_MEDIA_GRAPH_SNAPSHOT_ENUM_H_

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/com/com_object.h"
#include "runtime/media/com/com_ref.h"
#include "runtime/media/com/no_throw.h"
#include "runtime/media/graph/media_type.h"

namespace mediaplatform {

// Hands out an interface pointer with a reference of the receiver's own.
template <class T>
HRESULT HandOut(const Ref<T>& item, T*& slot) {
  slot = item.HandOut();
  return S_OK;
}

// Releases an interface pointer handed out before a later item failed, and nulls the slot.
template <class T>
void TakeBack(T*& slot) {
  slot->Release();
  slot = nullptr;
}

// Implements Interface (IEnumPins, IEnumFilters, IEnumMediaTypes) over a copy of its items;
// Slot is what Next writes for one item.
template <class Interface, class Item, class Slot>
class SnapshotEnum final : public ComObject<Interface> {
 public:
  explicit SnapshotEnum(std::vector<Item> items, std::size_t position = 0)
      : items_(std::move(items)), position_(position) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, InterfaceId())) return E_NOINTERFACE;
    *object = static_cast<Interface*>(this);
    this->AddRef();
    return S_OK;
  }

  // Returns S_OK exactly when all count items came back; a failure hands out none.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, Slot* out, ULONG* fetched) override {
    if (!out || (!fetched && count != 1)) return E_POINTER;
    std::fill(out, out + count, nullptr);
    if (fetched) *fetched = 0;
    const std::size_t end = std::min(items_.size(), position_ + count);
    ULONG handed = 0;
    for (; position_ + handed < end; ++handed) {
      if (HRESULT hr = HandOut(items_[position_ + handed], out[handed]); FAILED(hr)) {
        while (handed > 0) TakeBack(out[--handed]);
        return hr;
      }
    }
    position_ += handed;
    if (fetched) *fetched = handed;
    return handed == count ? S_OK : S_FALSE;
  }

  // Skips count items, or as many as are left with S_FALSE.
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    const std::size_t left = items_.size() - position_;
    position_ += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE Reset() override {
    position_ = 0;
    return S_OK;
  }

  // Hands out a new enumerator over the same snapshot, at the same position.
  HRESULT STDMETHODCALLTYPE Clone(Interface** copy) override {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    return NoThrow([&] {
      *copy = new SnapshotEnum(items_, position_);
      return S_OK;
    });
  }

 private:
  static const IID& InterfaceId();

  std::vector<Item> items_;
  std::size_t position_;
};

using PinEnum = SnapshotEnum<IEnumPins, Ref<IPin>, IPin*>;
using FilterEnum = SnapshotEnum<IEnumFilters, Ref<IBaseFilter>, IBaseFilter*>;
using MediaTypeEnum = SnapshotEnum<IEnumMediaTypes, MediaType, AM_MEDIA_TYPE*>;

template <>
inline const IID& PinEnum::InterfaceId() {
  return IID_IEnumPins;
}
template <>
inline const IID& FilterEnum::InterfaceId() {
  return IID_IEnumFilters;
}
template <>
inline const IID& MediaTypeEnum::InterfaceId() {
  return IID_IEnumMediaTypes;
}

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_GRAPH_SNAPSHOT_ENUM_H_
