// The layout of a file of one audio stream, as both readers hand it on.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_IFF_SOUND_LAYOUT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_IFF_SOUND_LAYOUT_H_

#include <optional>
#include <string_view>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/common/stream_media_type.h"

namespace mediaplatform::iff {

// Returns the layout of the splitter's one stream of the sound, over a source that offers the
// file as a plain stream of bytes.
ContainerLayout SoundLayout(std::u16string_view splitterName, const AudioFacts& sound,
                            std::optional<REFERENCE_TIME> duration);

}  // namespace mediaplatform::iff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_IFF_SOUND_LAYOUT_H_
