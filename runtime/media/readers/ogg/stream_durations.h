// Times an Ogg file as libavformat does: each stream from the granule position of its last page
// in the file's last kMaxPageSize bytes, less the start that a fisbone states or the time stamp
// that its codec's reader gives its first data packet (from the packets of its page, for Vorbis,
// Theora and Speex); the file by its longest stream.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_STREAM_DURATIONS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_STREAM_DURATIONS_H_

#include <optional>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/ogg/stream_headers.h"

namespace mediaplatform::ogg {

// None when no stream has a last granule position, or when libavformat would read the file's
// end or its first data pages otherwise (a damaged page among them, a stream that another
// codec's replaces, a first data page that its codec cannot time).
std::optional<REFERENCE_TIME> MeasureDuration(ElementReader& reader, StreamHeaders& headers);

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_STREAM_DURATIONS_H_
