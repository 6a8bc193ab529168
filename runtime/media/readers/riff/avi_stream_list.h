// Reads one stream of an AVI header: the strl list with its strh and strf chunks.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_AVI_STREAM_LIST_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_AVI_STREAM_LIST_H_

#include <optional>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/riff/chunk_format.h"

namespace mediaplatform::riff {

// One stream as the AVI splitter offers it, and the length its header gives.
struct AviStream {
  StreamLayout layout;
  std::optional<REFERENCE_TIME> duration;  // none when the header gives no length or rate
};

// Reads the strl list whose children lie inside it; none when the list, its strh or, for
// audio and video, its strf is damaged or missing. The strf body is read into format, a
// buffer kept from one stream list to the next.
std::optional<AviStream> ReadStreamList(ElementReader& file, const ChunkFormat& chunks,
                                        const Element& list, std::vector<BYTE>& format);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_AVI_STREAM_LIST_H_
