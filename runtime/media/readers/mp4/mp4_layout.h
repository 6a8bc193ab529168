// Reads the layout of an ISO media file (MP4, MOV, M4A, M4V, 3GP) from its box headers.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_MP4_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_MP4_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

// Describes an ISO media file as the "MP4 Splitter" does: one stream per track, the duration
// from the movie header. The file is one when it starts with an `ftyp` box, or with one of the
// boxes a QuickTime file starts with (moov, mdat, wide, free, skip). Reads box headers and the
// few bodies that describe the streams, seeking past the media data, never the sample tables.
// S_OK: layout filled. VFW_E_UNKNOWN_FILE_TYPE: not an ISO media file, or one that this reader
// does not know as a whole (fragments, another codec or track kind, damage), which libavformat
// describes instead. VFW_E_INVALID_FILE_FORMAT: an ISO media file that this reader does not
// know as a whole and whose sample tables claim more samples or entries than the file holds,
// which no reader should index. A file of such tables that the reader knows is described from
// its sample entries as any other, and so is MPEG-4 Part 2 video of a stated size, which is
// otherwise libavformat's. The layout is written only on S_OK.
HRESULT ReadMp4Layout(ByteSource& file, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_MP4_LAYOUT_H_
