// Makes the media type of an audio format chunk.
#include "runtime/media/readers/riff/audio_media_type.h"

#include <cstddef>
#include <cstring>

#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/riff/riff_chunk.h"

namespace mediaplatform::riff {
namespace {

// The WAVEFORMATEX fields before cbSize: all that a PCMWAVEFORMAT chunk holds.
constexpr std::size_t kPcmWaveFormatSize = offsetof(WAVEFORMATEX, cbSize);
// The bytes that WAVE_FORMAT_EXTENSIBLE adds after cbSize.
constexpr WORD kExtensibleExtraSize = 22;

}  // namespace

std::optional<StreamLayout> AudioStreamLayout(std::span<const BYTE> waveFormat) {
  if (waveFormat.size() < kPcmWaveFormatSize) return std::nullopt;
  const WORD tag = LoadLe16(waveFormat.data());
  StreamLayout stream{.majortype = MEDIATYPE_Audio,
                      .subtype = FourccGuid(tag),
                      .formattype = FORMAT_WaveFormatEx,
                      .format = {}};
  if (waveFormat.size() < sizeof(WAVEFORMATEX)) {
    // A chunk without cbSize becomes a WAVEFORMATEX that declares no extra bytes.
    stream.format.assign(sizeof(WAVEFORMATEX), 0);
    std::memcpy(stream.format.data(), waveFormat.data(), kPcmWaveFormatSize);
    return stream;
  }
  const WORD extraSize = LoadLe16(waveFormat.data() + kPcmWaveFormatSize);
  if (extraSize > waveFormat.size() - sizeof(WAVEFORMATEX)) return std::nullopt;
  if (tag == kWaveFormatExtensible && extraSize < kExtensibleExtraSize) return std::nullopt;
  stream.format.assign(waveFormat.begin(), waveFormat.end());
  return stream;
}

}  // namespace mediaplatform::riff
