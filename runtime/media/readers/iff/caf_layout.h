// Reads the layout of a CAF file from its chunks.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

// Describes a CAF file (version 1) of PCM, A-law, mu-law or ALAC as the "CAF Splitter" does:
// one audio stream from the description chunk, timed by the bytes from the start of the
// samples to the end of the file, ALAC by its packet table. Reads the chunk headers and the few
// bodies that describe the sound.
// S_OK: layout filled. VFW_E_UNKNOWN_FILE_TYPE: not such a file, or one that this reader does
// not know as a whole (another format, another packet table, damage),
// which libavformat describes instead. The layout is written only on S_OK.
HRESULT ReadCafLayout(ByteSource& file, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_IFF_CAF_LAYOUT_H_
