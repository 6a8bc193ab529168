// Reads the layout of an ADTS AAC file from its frames' headers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

// Describes an ADTS AAC file, behind ID3v2 tags or not, as the "AAC Splitter" does: one audio
// stream from the first frame's fixed header, the bit rate and the duration from every frame's
// header, as libavformat gives them. Reads the tags' headers, the first frame whole, then each
// frame's header. S_OK: layout filled. VFW_E_UNKNOWN_FILE_TYPE: not such a file, or one that
// this reader does not know as a whole (damage, a fixed header that changes, channels in a
// program config element, a first frame that codes sound, which libavformat's decoder reads
// for the channels, a file too large for libavformat's measure), which libavformat describes
// instead. The layout is written only on S_OK.
HRESULT ReadAdtsLayout(ByteSource& source, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LAYOUT_H_
