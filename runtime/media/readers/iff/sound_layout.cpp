// Lays out a file of one audio stream.
#include "runtime/media/readers/iff/sound_layout.h"

#include <string>

namespace mediaplatform::iff {

// Wraps one sound's facts in a layout whose single stream comes from WaveFormatStream; the name is
// copied into the layout, and a missing duration stays missing rather than becoming zero.
ContainerLayout SoundLayout(std::u16string_view splitterName, const AudioFacts& sound,
                            std::optional<REFERENCE_TIME> duration) {
  return ContainerLayout{.containerSubtype = GUID_NULL,
                         .splitterName = std::u16string(splitterName),
                         .readsFileItself = false,
                         .streams = {WaveFormatStream(sound)},
                         .duration = duration};
}

}  // namespace mediaplatform::iff
