// Reads the fields of a WAVEFORMATEX in the order of its layout.
#include "runtime/media/readers/riff/wave_format_fields.h"

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::riff {

WAVEFORMATEX WaveFormatFields(std::span<const BYTE> waveFormat) {
  ByteCursor fields(waveFormat);
  return WAVEFORMATEX{.wFormatTag = fields.Le16(),
                      .nChannels = fields.Le16(),
                      .nSamplesPerSec = fields.Le32(),
                      .nAvgBytesPerSec = fields.Le32(),
                      .nBlockAlign = fields.Le16(),
                      .wBitsPerSample = fields.Le16(),
                      .cbSize = fields.Le16()};
}

}  // namespace mediaplatform::riff
