// Reads the layout of a TTA (True Audio) file from its stream header.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_TTA_TTA_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_TTA_TTA_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

// Describes a TTA file ("TTA1", behind an ID3v2 tag too) as the "TTA Splitter" does: one audio
// stream with the stream header's channels, rate and bits per sample and the header itself as
// the codec data, the duration from its count of samples. Reads the header, the seek table
// (whose CRC libavformat checks before it takes the file) and the end of the file for an APE
// tag, never the frames.
// S_OK: layout filled. VFW_E_UNKNOWN_FILE_TYPE: not such a file, or one that this reader does
// not know as a whole (a header or seek table that libavformat refuses, a seek table beyond
// kMaxSeekTableBytes, an APE tag with binary items or beyond kMaxApeTagBytes), which libavformat
// describes or refuses instead. The layout is written only on S_OK.
HRESULT ReadTtaLayout(ByteSource& source, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_TTA_TTA_LAYOUT_H_
