// Reads the layout of an Ogg file from its logical streams' header packets and the granule
// positions of its last pages.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_OGG_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_OGG_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

// Describes an Ogg file (one whose first page starts it) as the "Ogg Splitter" does: one stream
// for each logical stream whose first page comes before the first data packet (Vorbis, Opus,
// FLAC, Speex, Theora; a Skeleton stream as a data stream that the graph leaves unconnected),
// the duration from the last pages' granule positions as libavformat measures it. Reads the
// header pages, the data pages up to each stream's first, and the file's last 64 KiB.
// S_OK: layout filled. VFW_E_UNKNOWN_FILE_TYPE: not such a file, or one that this reader does
// not know as a whole (damage, a bad CRC, a codec it does not know, headers laid out otherwise),
// which libavformat describes instead. The layout is written only on S_OK.
HRESULT ReadOggLayout(ByteSource& source, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_OGG_LAYOUT_H_
