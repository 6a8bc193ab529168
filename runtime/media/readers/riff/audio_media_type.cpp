// Makes the media type of an audio format chunk.
#include "runtime/media/readers/riff/audio_media_type.h"

#include <cstddef>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/format_block.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/riff/chunk_format.h"

namespace mediaplatform::riff {
namespace {

// The WAVEFORMATEX fields before cbSize: all that a PCMWAVEFORMAT chunk holds.
constexpr std::size_t kPcmWaveFormatSize = offsetof(WAVEFORMATEX, cbSize);
// The bytes that WAVE_FORMAT_EXTENSIBLE adds after cbSize.
constexpr WORD kExtensibleExtraSize = 22;

}  // namespace

std::optional<StreamLayout> AudioStreamLayout(std::span<const BYTE> waveFormat) {
  ByteCursor fields(waveFormat);
  const WORD tag = fields.Le16();
  // nChannels, nSamplesPerSec, nAvgBytesPerSec, nBlockAlign, wBitsPerSample
  fields.Skip(kPcmWaveFormatSize - sizeof(tag));
  if (!fields.Ok()) return std::nullopt;
  StreamLayout stream{.majortype = MEDIATYPE_Audio,
                      .subtype = FourccGuid(tag),
                      .formattype = FORMAT_WaveFormatEx,
                      .format = {}};
  if (!fields.Has(sizeof(WORD))) {
    // A chunk without cbSize becomes a WAVEFORMATEX that declares no extra bytes.
    stream.format = FormatBlock(waveFormat.data(), kPcmWaveFormatSize, {}, sizeof(WAVEFORMATEX));
    return stream;
  }
  const WORD extraSize = fields.Le16();
  if (extraSize > fields.Remaining()) return std::nullopt;
  if (tag == kWaveFormatExtensible && extraSize < kExtensibleExtraSize) return std::nullopt;
  // The chunk as it is, the extra bytes and whatever follows them included.
  stream.format = FormatBlock(waveFormat.data(), sizeof(WAVEFORMATEX), fields.Rest());
  return stream;
}

}  // namespace mediaplatform::riff
