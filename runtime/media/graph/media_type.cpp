/*
 * Copies media types into COM records and frees them again. CopyMediaType pairs with FreeMediaType
 * for a record the caller holds, HandOut with TakeBack for one in task memory.
 */
#include "runtime/media/graph/media_type.h"

#include <cstring>

namespace mediaplatform {

HRESULT CopyMediaType(const MediaType& from, AM_MEDIA_TYPE& to) {
  // Overwrites without freeing, so the record must own nothing yet; if the allocation fails it
  // stays empty.
  to = AM_MEDIA_TYPE{};
  if (!from.format.empty()) {
    void* block = CoTaskMemAlloc(from.format.size());
    if (!block) return E_OUTOFMEMORY;
    std::memcpy(block, from.format.data(), from.format.size());
    to.pbFormat = static_cast<BYTE*>(block);
    to.cbFormat = static_cast<ULONG>(from.format.size());
  }
  to.majortype = from.majortype;
  to.subtype = from.subtype;
  to.formattype = from.formattype;
  to.pUnk = from.unknown.HandOut();
  return S_OK;
}

void FreeMediaType(AM_MEDIA_TYPE& type) {
  CoTaskMemFree(type.pbFormat);
  type.pbFormat = nullptr;
  type.cbFormat = 0;
  if (type.pUnk) type.pUnk->Release();
  type.pUnk = nullptr;
}

HRESULT HandOut(const MediaType& from, AM_MEDIA_TYPE*& record) {
  record = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
  if (!record) return E_OUTOFMEMORY;
  if (HRESULT hr = CopyMediaType(from, *record); FAILED(hr)) {
    // Only the record needs freeing, since a failed copy leaves no format block or reference
    // behind.
    CoTaskMemFree(record);
    record = nullptr;
    return hr;
  }
  return S_OK;
}

void TakeBack(AM_MEDIA_TYPE*& record) {
  // The contents go first, because their pointers are stored in the record.
  FreeMediaType(*record);
  CoTaskMemFree(record);
  record = nullptr;
}

}  // namespace mediaplatform
