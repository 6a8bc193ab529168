// Media types as pins keep them, and their copies in task memory as callers receive them.
#ifndef TARVELO_RUNTIME_MEDIA_GRAPH_MEDIA_TYPE_H_
#define TARVELO_RUNTIME_MEDIA_GRAPH_MEDIA_TYPE_H_

#include <vector>

#include "platform/media_api.h"
#include "runtime/media/com/com_ref.h"

namespace mediaplatform {

// A media type held by a pin: the format block in ordinary memory and pUnk counted.
struct MediaType {
  GUID majortype = GUID_NULL;
  GUID subtype = GUID_NULL;
  GUID formattype = GUID_NULL;
  std::vector<BYTE> format{};  // cbFormat is its size; empty gives a null pbFormat
  Ref<IUnknown> unknown{};     // pUnk, or null
};

// Fills a caller's struct with a deep copy: the format block in task memory, pUnk AddRef'd.
// When memory runs out it leaves the struct zeroed and returns E_OUTOFMEMORY.
HRESULT CopyMediaType(const MediaType& from, AM_MEDIA_TYPE& to);

// Frees what CopyMediaType put in the struct and zeroes those fields.
void FreeMediaType(AM_MEDIA_TYPE& type);

// Hands out a new task-memory record holding a deep copy, as IEnumMediaTypes::Next does.
HRESULT HandOut(const MediaType& from, AM_MEDIA_TYPE*& record);

// Frees a record made by HandOut, its contents first, and nulls the slot.
void TakeBack(AM_MEDIA_TYPE*& record);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_GRAPH_MEDIA_TYPE_H_
