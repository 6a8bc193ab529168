// Owners of what the graph printer takes from the platform: counted interface references and
// media types with their format blocks.
#ifndef TARVELO_TOOLS_GRAPH_PLATFORM_OWNERS_H_
#define TARVELO_TOOLS_GRAPH_PLATFORM_OWNERS_H_

#include <memory>

#include "platform/media_api.h"

struct ReleaseReference {
  void operator()(IUnknown* object) const { object->Release(); }
};

// Owns one counted interface reference; adopted from an out-parameter filled by the platform.
template <class T>
using Ref = std::unique_ptr<T, ReleaseReference>;

// Owns the contents of one media type (format block and pUnk) and, for a record that a media
// type enumerator handed out, the record's task memory too.
class OwnedMediaType {
 public:
  OwnedMediaType() = default;
  OwnedMediaType(const OwnedMediaType&) = delete;
  OwnedMediaType& operator=(const OwnedMediaType&) = delete;
  ~OwnedMediaType();

  // Returns zeroed storage of our own for ConnectionMediaType to fill.
  AM_MEDIA_TYPE* Contents() { return &contents_; }
  // Returns the slot for a task-memory record from IEnumMediaTypes::Next.
  AM_MEDIA_TYPE** RecordSlot() { return &record_; }
  // Returns the record that the enumerator handed out, null before.
  const AM_MEDIA_TYPE* Record() const { return record_; }

 private:
  AM_MEDIA_TYPE contents_{};
  AM_MEDIA_TYPE* record_ = nullptr;
};

#endif  // TARVELO_TOOLS_GRAPH_PLATFORM_OWNERS_H_
