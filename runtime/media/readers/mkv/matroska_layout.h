// Reads the layout of a Matroska or WebM file from its EBML header, Info and Tracks.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MKV_MATROSKA_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MKV_MATROSKA_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

// Describes a Matroska or WebM file as the "Matroska Splitter" does: one stream per track that
// libavformat offers, the duration from Info. The file is one when it starts with an EBML header
// whose DocType is "matroska" or "webm". Reads the header elements before the first Cluster and
// those that a SeekHead places, never a Cluster.
// S_OK: layout filled. VFW_E_UNKNOWN_FILE_TYPE: not such a file, or one that this reader does not
// know as a whole (no duration, damage, a codec or track whose facts libavformat completes from
// its packets, content encodings), which libavformat describes instead. The layout is written
// only on S_OK.
HRESULT ReadMatroskaLayout(ByteSource& file, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MKV_MATROSKA_LAYOUT_H_
