// libavformat's probe of MPEG audio: the score its MP3 demuxer gives the bytes that the probe
// holds, from the chains of whole frames it finds, and whether the probe's rounds over ever more
// of the file's first bytes (each passing over an ID3v2 tag at the start that the round holds
// whole) take the file for MPEG audio.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MPA_PROBE_SCORE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MPA_PROBE_SCORE_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element_reader.h"

namespace mediaplatform::mpa {

// The scores of the probe: above kRetryScore a demuxer is taken before the probe reads more;
// kChainScore goes to bytes that start with at least kChainFrames frames in a row, and
// kLongChainScore to a chain of over 200 frames elsewhere in them.
inline constexpr int kRetryScore = 25;
inline constexpr int kChainScore = 51;
inline constexpr int kLongChainScore = 50;
inline constexpr int kChainFrames = 7;

// The most bytes that the probe reads.
inline constexpr std::size_t kMaxProbeBytes = 1 << 20;

// The score that libavformat's MP3 demuxer gives the probe's bytes (after the ID3v2 tag that
// the probe passes over).
int ProbeScore(std::span<const BYTE> bytes);

// Whether the bytes start with kChainFrames whole frames in a row, as the probe counts them:
// then the probe's score of any run that starts with these bytes is kChainScore, however much
// longer it is.
bool StartsWithChain(std::span<const BYTE> bytes);

// Whether the probe takes the file for MPEG audio from a chain of frames (a score of
// kLongChainScore or more, or kRetryScore in the last round) in the first round whose score
// passes the round's bar; firstTag is
// the size of the ID3v2 tag at the file's start, 0 for none. Reads only what the rounds need:
// past the tag, and past the first frames where those settle the score.
bool ProbeTakesMpegAudio(ElementReader& reader, std::uint64_t firstTag);

}  // namespace mediaplatform::mpa

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MPA_PROBE_SCORE_H_
