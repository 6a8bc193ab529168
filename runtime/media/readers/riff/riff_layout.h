// Reads the layout of an AVI or WAV file from its RIFF headers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

// Describes an AVI or WAV file from its headers.
// S_OK: layout filled. VFW_E_UNKNOWN_FILE_TYPE: the bytes are not RIFF AVI/WAVE (another
// reader may know them). VFW_E_INVALID_FILE_FORMAT: a damaged or truncated header that
// leaves nothing usable.
HRESULT ReadRiffLayout(ByteSource& file, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_LAYOUT_H_
