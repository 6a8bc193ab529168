// Reads the channel count and rate that an audio stream's own frame headers state (a DTS core
// frame, AC-3 in IEC 61937 bursts), for the streams whose facts only their decoder would give
// and the build holds none.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AUDIO_HEADERS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AUDIO_HEADERS_H_

#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::avformat {

struct AudioFacts {
  int channels = 0;  // the low-frequency channel included
  int rate = 0;
  bool operator==(const AudioFacts&) const = default;
};

// The DTS core frame header at the start of `bytes` (the 16-bit big-endian form): its AMODE,
// LFF and SFREQ fields. None when the bytes do not begin with one, it is cut short, or it names
// an arrangement or rate of its own.
std::optional<AudioFacts> ReadDtsCoreFacts(std::span<const BYTE> bytes);

// The AC-3 frame of the first AC-3 burst of IEC 61937 data (S/PDIF), whose preamble lies at an
// even offset of `bytes`: its acmod, lfeon and fscod fields. None when no such burst begins in
// the bytes or its frame is cut short.
std::optional<AudioFacts> ReadSpdifAc3Facts(std::span<const BYTE> bytes);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_AUDIO_HEADERS_H_
