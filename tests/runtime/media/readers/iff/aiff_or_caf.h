// The platform's AIFF and CAF readers, tried in turn as RenderFile tries them.
#ifndef TARVELO_TESTS_RUNTIME_MEDIA_READERS_IFF_AIFF_OR_CAF_H_
#define TARVELO_TESTS_RUNTIME_MEDIA_READERS_IFF_AIFF_OR_CAF_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/iff/aiff_layout.h"
#include "runtime/media/readers/iff/caf_layout.h"

namespace tarvelo::test {

// Describes the file with the AIFF reader, or with the CAF reader where the AIFF reader leaves
// it.
inline HRESULT ReadAiffOrCafLayout(mediaplatform::ByteSource& file,
                                   mediaplatform::ContainerLayout& layout) {
  const HRESULT aiff = mediaplatform::ReadAiffLayout(file, layout);
  return aiff == VFW_E_UNKNOWN_FILE_TYPE ? mediaplatform::ReadCafLayout(file, layout) : aiff;
}

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_RUNTIME_MEDIA_READERS_IFF_AIFF_OR_CAF_H_
