// Whether libavformat's probe takes a file for MPEG audio on its own evidence: its rounds over
// ever more of the file's first bytes, each passing over an ID3v2 tag at the start that the
// round holds whole, until a round's score is high enough.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MPA_PROBE_CHOICE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MPA_PROBE_CHOICE_H_

#include <cstdint>

#include "runtime/media/readers/common/element_reader.h"

namespace mediaplatform::mpa {

// Whether the probe takes the file for MPEG audio from a chain of frames (a score of
// kLongChainScore or more, or kRetryScore in the last round) in the first round whose score
// passes the round's bar; firstTag is
// the size of the ID3v2 tag at the file's start, 0 for none. Reads only what the rounds need:
// past the tag, and past the first frames where those settle the score.
bool ProbeTakesMpegAudio(ElementReader& reader, std::uint64_t firstTag);

}  // namespace mediaplatform::mpa

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MPA_PROBE_CHOICE_H_
