// Reads the layout of an ADTS AAC file from its frames' headers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

// Describes an ADTS AAC file, behind ID3v2 tags or not, as the "AAC Splitter" does: one audio
// stream from the first frame's fixed header, the bit rate and the duration from the frames'
// headers. A stream whose frames end within the span counted (kCountedSpan) is described as
// libavformat describes it, from every frame's header; a longer one from the span's frames:
// its bit rate theirs, its duration the span's scaled by the stream's bytes over the span's
// (exact for frames of one length). Reads the tags' headers, the first frame whole, the span
// and the end. S_OK: layout filled. VFW_E_UNKNOWN_FILE_TYPE: not such a file, or one that this
// reader does not know as a whole (damage within the span, a fixed header that changes,
// channels in a program config element, a first frame that codes sound, which libavformat's
// decoder reads for the channels), which libavformat describes instead. The layout is written
// only on S_OK.
HRESULT ReadAdtsLayout(ByteSource& source, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_LAYOUT_H_
