// Builds the wave format block from a stream's codec parameters.
#include "runtime/media/readers/avformat/audio_media_type.h"

#include <limits>

#include "runtime/media/readers/avformat/codec_tags.h"
#include "runtime/media/readers/avformat/format_block.h"

namespace mediaplatform::avformat {
namespace {

// Returns the bits of one sample as the container or the codec states them; 0 when unknown.
WORD BitsPerSample(const AVCodecParameters& codec) {
  const int bits =
      codec.bits_per_coded_sample > 0 ? codec.bits_per_coded_sample : codec.bits_per_raw_sample;
  return Clamped<WORD>(bits);
}

}  // namespace

StreamLayout AudioMediaType(const AVStream& stream, ContainerTags tags) {
  const AVCodecParameters& codec = *stream.codecpar;
  std::span<const BYTE> extra = CodecData(codec);
  if (extra.size() > std::numeric_limits<WORD>::max()) extra = {};

  WAVEFORMATEX wave{};
  wave.wFormatTag = WaveFormatTag(codec, tags);
  wave.nChannels = Clamped<WORD>(codec.ch_layout.nb_channels);
  wave.nSamplesPerSec = Clamped<DWORD>(codec.sample_rate);
  wave.nAvgBytesPerSec = Clamped<DWORD>(codec.bit_rate / 8);
  wave.nBlockAlign = Clamped<WORD>(codec.block_align);
  wave.wBitsPerSample = BitsPerSample(codec);
  wave.cbSize = static_cast<WORD>(extra.size());
  return {.majortype = MEDIATYPE_Audio,
          .subtype = FourccGuid(wave.wFormatTag),
          .formattype = FORMAT_WaveFormatEx,
          .format = FormatBlock(&wave, sizeof(wave), extra)};
}

}  // namespace mediaplatform::avformat
