// The wave tags and sample sizes of the codings.
#include "runtime/media/readers/iff/sample_coding.h"

#include "runtime/media/readers/common/wave_format_tags.h"

namespace mediaplatform::iff {

// Maps a coding to its wave tag and its bits per sample through two independent switches, so a new
// coding needs a look at both. Here the default covers the integer codings, and a coding without
// its own case is reported as PCM.
WORD WaveTagOf(SampleCoding coding) {
  switch (coding) {
    case SampleCoding::kFloat32Big:
    case SampleCoding::kFloat32Little:
    case SampleCoding::kFloat64Big:
    case SampleCoding::kFloat64Little:
      return kWaveFormatIeeeFloat;
    case SampleCoding::kAlaw:
      return kWaveFormatAlaw;
    case SampleCoding::kMulaw:
      return kWaveFormatMulaw;
    case SampleCoding::kImaAdpcmQuickTime:
    case SampleCoding::kGsm:
    case SampleCoding::kAlac:
      return kWaveFormatUnknown;
    default:
      return kWaveFormatPcm;
  }
}

int BitsPerSampleOf(SampleCoding coding) {
  switch (coding) {
    case SampleCoding::kSigned8:
    case SampleCoding::kUnsigned8:
    case SampleCoding::kAlaw:
    case SampleCoding::kMulaw:
      return 8;
    case SampleCoding::kSigned16Big:
    case SampleCoding::kSigned16Little:
      return 16;
    case SampleCoding::kSigned24Big:
    case SampleCoding::kSigned24Little:
      return 24;
    case SampleCoding::kSigned32Big:
    case SampleCoding::kSigned32Little:
    case SampleCoding::kFloat32Big:
    case SampleCoding::kFloat32Little:
      return 32;
    case SampleCoding::kFloat64Big:
    case SampleCoding::kFloat64Little:
      return 64;
    // 64 samples of 4 bits fill 32 of a block's 34 bytes.
    case SampleCoding::kImaAdpcmQuickTime:
      return 4;
    // No whole number of bits fits: GSM's 33 bytes for 160 samples make 1.65 bits each, and ALAC's
    // packets vary. Callers must not divide by this 0.
    case SampleCoding::kGsm:
    case SampleCoding::kAlac:
      return 0;
  }
  // Reached only by a value outside the enumerators.
  return 0;
}

}  // namespace mediaplatform::iff
