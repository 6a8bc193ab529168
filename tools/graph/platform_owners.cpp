#include "tools/graph/platform_owners.h"

namespace {

// Frees a media type's format block and releases its pUnk.
void FreeContents(AM_MEDIA_TYPE& type) {
  if (type.pbFormat != nullptr) CoTaskMemFree(type.pbFormat);
  if (type.pUnk != nullptr) type.pUnk->Release();
  type = AM_MEDIA_TYPE{};
}

}  // namespace

OwnedMediaType::~OwnedMediaType() {
  FreeContents(contents_);
  if (record_ != nullptr) {
    FreeContents(*record_);
    CoTaskMemFree(record_);
  }
}
