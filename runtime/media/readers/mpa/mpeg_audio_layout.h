// Reads the layout of an MPEG audio file (layers 1 to 3 of MPEG-1, MPEG-2 and MPEG-2.5) from
// its frame headers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MPA_MPEG_AUDIO_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MPA_MPEG_AUDIO_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

// Describes a file of MPEG audio frames, behind any ID3v2 tags and before an ID3v1 or APE tag,
// as the "MPEG-I Stream Splitter" does: one audio stream from the first frames' headers, the
// duration from the frame count of a Xing, Info or VBRI header, else from the bytes and the
// bit rate, checked against the count of every frame as libavformat checks it. Passes over the
// ID3v2 tags by their headers, reading no more of them than their frames' headers.
// S_OK: layout filled. VFW_E_UNKNOWN_FILE_TYPE: not such a file, or one that this reader does
// not know as a whole (free format, damage, a mix of layers, rates or channel counts, bytes that
// libavformat's probe may take for another kind), which libavformat describes instead. The
// layout is written only on S_OK.
HRESULT ReadMpegAudioLayout(ByteSource& source, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MPA_MPEG_AUDIO_LAYOUT_H_
