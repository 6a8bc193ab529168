// The play time of a WAV file.
#include "runtime/media/readers/riff/wave_duration.h"

#include <algorithm>

#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/riff/wave_blocks.h"
#include "runtime/media/readers/riff/wave_format_fields.h"

namespace mediaplatform::riff {
namespace {

std::uint64_t Distance(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : b - a; }

}  // namespace

std::optional<REFERENCE_TIME> WaveDuration(std::span<const BYTE> waveFormat,
                                           const WaveLength& length) {
  const WAVEFORMATEX format = WaveFormatFields(waveFormat);
  const std::optional<std::uint64_t>& fact = length.factSamples;
  if (format.wFormatTag == kWaveFormatPcm || !fact || format.nSamplesPerSec == 0)
    return ReferenceTimeRoundedDown(length.presentBytes, format.nAvgBytesPerSec);
  // A count of 0 beside samples is one that the writer never made: the data decides.
  const bool uncounted = *fact == 0 && length.presentBytes != 0;
  const std::optional<std::uint32_t> perBlock = SamplesPerBlock(waveFormat);
  // Blocks of varying length: only the fact chunk knows the samples; without its count the
  // bytes tell the time at the byte rate.
  if (!perBlock)
    return uncounted ? ReferenceTimeRoundedDown(length.presentBytes, format.nAvgBytesPerSec)
                     : ReferenceTimeRoundedDown(*fact, format.nSamplesPerSec);
  const std::optional<std::uint64_t> declared =
      SamplesInBlocks(length.declaredBytes, format.nBlockAlign, *perBlock);
  const std::optional<std::uint64_t> present =
      SamplesInBlocks(length.presentBytes, format.nBlockAlign, *perBlock);
  if (!declared || !present) return std::nullopt;
  // A writer's miscount, not a last block left partly filled: the data chunk decides.
  if (uncounted || Distance(*fact, *declared) > *perBlock)
    return ReferenceTimeRoundedDown(*present, format.nSamplesPerSec);
  // PCM-like samples cut off by the end of the file no longer play; for a compressed format the
  // fact chunk stands, cut or not.
  const std::uint64_t samples = *perBlock == 1 ? std::min(*fact, *present) : *fact;
  return ReferenceTimeRoundedDown(samples, format.nSamplesPerSec);
}

}  // namespace mediaplatform::riff
