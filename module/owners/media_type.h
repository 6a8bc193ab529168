// Owners of the media types that the walk obtains from pins.
#ifndef TARVELO_MODULE_OWNERS_MEDIA_TYPE_H_
#define TARVELO_MODULE_OWNERS_MEDIA_TYPE_H_

#include "platform/media_api.h"

// Frees a media type's format block and releases its pUnk, clearing each field it frees, so
// that contents already released are never freed twice.
void ReleaseMediaType(AM_MEDIA_TYPE& type);

// A zeroed media type in storage of our own, filled by ConnectionMediaType; its contents are
// released when it goes.
class MediaTypeContents {
 public:
  MediaTypeContents() = default;
  MediaTypeContents(const MediaTypeContents&) = delete;
  MediaTypeContents& operator=(const MediaTypeContents&) = delete;
  ~MediaTypeContents() { ReleaseMediaType(type_); }

  AM_MEDIA_TYPE* get() { return &type_; }

 private:
  AM_MEDIA_TYPE type_{};
};

// A media type record in task memory, as a media type enumerator hands it out; its contents
// and then the record itself are freed when it goes.
class MediaTypeRecord {
 public:
  MediaTypeRecord() = default;
  MediaTypeRecord(const MediaTypeRecord&) = delete;
  MediaTypeRecord& operator=(const MediaTypeRecord&) = delete;
  ~MediaTypeRecord() { Reset(); }

  AM_MEDIA_TYPE* get() const { return record_; }

  // Frees what the owner holds and hands out its slot for an out-parameter.
  AM_MEDIA_TYPE** put() {
    Reset();
    return &record_;
  }

 private:
  void Reset();

  AM_MEDIA_TYPE* record_ = nullptr;
};

#endif  // TARVELO_MODULE_OWNERS_MEDIA_TYPE_H_
