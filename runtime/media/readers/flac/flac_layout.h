// Reads the layout of a native FLAC file from its metadata blocks.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_FLAC_FLAC_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_FLAC_FLAC_LAYOUT_H_

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace mediaplatform {

// Describes a native FLAC file ("fLaC", behind an ID3v2 tag too) as the "FLAC Parser" does: one
// audio stream with STREAMINFO's channels and rate and STREAMINFO itself as the codec data, the
// duration from its count of samples (none when it counts none). Reads the block headers, the
// comments, the few fields of a picture that place its data, and the start of the frames, whose
// first headers must agree with STREAMINFO; a file without frames is described from STREAMINFO
// alone.
// S_OK: layout filled. VFW_E_UNKNOWN_FILE_TYPE: not such a file, or one that this reader does
// not know as a whole (damage, a STREAMINFO that is not first or not whole, a block past the
// end of the file, frames that state other channels or another rate, a cue sheet), which
// libavformat describes instead. The layout is written only on S_OK.
HRESULT ReadFlacLayout(ByteSource& source, ContainerLayout& layout);

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_FLAC_FLAC_LAYOUT_H_
