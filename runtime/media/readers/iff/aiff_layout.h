// Reads the layout of an AIFF or AIFF-C file from its chunks.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_IFF_AIFF_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_IFF_AIFF_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

// Describes an AIFF or AIFF-C file (a FORM of type AIFF or AIFC) as the "AIFF Splitter" does:
// one audio stream from the common chunk, the duration from its count of sample frames. Reads
// the chunk headers up to the sound data and the few bodies that describe the sound.
// S_OK: layout filled. VFW_E_UNKNOWN_FILE_TYPE: not such a file, or one that this reader does
// not know as a whole (another compression type, damage, chunks that libavformat reads
// otherwise), which libavformat describes instead. The layout is written only on S_OK.
HRESULT ReadAiffLayout(ByteSource& file, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_IFF_AIFF_LAYOUT_H_
