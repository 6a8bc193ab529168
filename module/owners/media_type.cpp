/*
 * Releases what a media type holds, then, for an enumerated record, its own block.
 */
#include "module/owners/media_type.h"

void ReleaseMediaType(AM_MEDIA_TYPE& type) {
  // The size, not the pointer, decides whether a format block is freed.
  if (type.cbFormat != 0) {
    CoTaskMemFree(type.pbFormat);
    type.cbFormat = 0;
    type.pbFormat = nullptr;
  }
  if (type.pUnk != nullptr) {
    type.pUnk->Release();
    type.pUnk = nullptr;
  }
}

void MediaTypeRecord::Reset() {
  if (record_ == nullptr) return;
  // Must come first, because the pointers it frees are stored inside the record.
  ReleaseMediaType(*record_);
  CoTaskMemFree(record_);
  record_ = nullptr;
}
