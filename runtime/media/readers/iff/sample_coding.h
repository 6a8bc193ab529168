// The codings of samples that the AIFF and CAF readers describe, as libavformat names them for
// these files, with what the platform's wave format block says of each.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_IFF_SAMPLE_CODING_H_
#define TARVELO_RUNTIME_MEDIA_READERS_IFF_SAMPLE_CODING_H_

#include <cstdint>

#include "platform/media_api.h"

namespace mediaplatform::iff {

enum class SampleCoding {
  kSigned8,
  kUnsigned8,
  kSigned16Big,
  kSigned16Little,
  kSigned24Big,
  kSigned24Little,
  kSigned32Big,
  kSigned32Little,
  kFloat32Big,
  kFloat32Little,
  kFloat64Big,
  kFloat64Little,
  kAlaw,
  kMulaw,
  kImaAdpcmQuickTime,  // blocks of 34 bytes a channel, 64 samples each
  kGsm,                // blocks of 33 bytes, 160 samples each
  kAlac,               // Apple Lossless, in packets of variable size
};

// Returns the wave format tag that the libavformat reader hands on for the coding: PCM for
// integer samples of either byte order, IEEE float for floating ones; unknown (0) where
// libavformat's RIFF tables name none.
WORD WaveTagOf(SampleCoding coding);

// Returns the bits of one sample of one channel, as libavformat counts them for the coding.
int BitsPerSampleOf(SampleCoding coding);

}  // namespace mediaplatform::iff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_IFF_SAMPLE_CODING_H_
