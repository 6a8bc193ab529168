// The APE tag that a TTA file may end with, which libavformat reads once it has taken the file:
// its text items become metadata, each binary item a stream of its own (a cover picture, an
// attachment, or a stream of no type where the item is cut short).
#ifndef TARVELO_RUNTIME_MEDIA_READERS_TTA_APE_TAG_H_
#define TARVELO_RUNTIME_MEDIA_READERS_TTA_APE_TAG_H_

#include "runtime/media/readers/common/byte_source.h"

namespace mediaplatform::tta {

// Whether libavformat's reading of the file's APE tag adds nothing to what the splitter offers:
// the file ends with no tag that libavformat reads, or with one of at most kMaxApeTagBytes whose
// items, walked as libavformat walks them, are all text that lies inside the file. False for a
// binary item, a text item longer than the file, or a larger tag, which the reader leaves to
// libavformat.
bool ApeTagAddsNoStream(ByteSource& file);

}  // namespace mediaplatform::tta

#endif  // TARVELO_RUNTIME_MEDIA_READERS_TTA_APE_TAG_H_
