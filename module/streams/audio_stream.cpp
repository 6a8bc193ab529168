#include "module/streams/audio_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "module/streams/wave_format_tags.h"
#include "platform/host_api.h"

namespace {

constexpr char kInvalidAudioTypeId[] = "KORVID:tarvelo:invalidAudioType";
constexpr char kInvalidAudioTypeMessage[] = "Cannot return information on audio media type.";

// Covers wFormatTag and nChannels, the only fields read; a 16-byte PCM block holds them.
constexpr std::size_t kFieldsEnd = offsetof(WAVEFORMATEX, nChannels) + sizeof(WORD);

}  // namespace

void DescribeAudioStream(const AM_MEDIA_TYPE& type, ProbeRecord& record) {
  if (!IsEqualGUID(type.formattype, FORMAT_WaveFormatEx) || type.pbFormat == nullptr ||
      type.cbFormat < kFieldsEnd) {
    vokWarnMsgIdAndTxt(kInvalidAudioTypeId, kInvalidAudioTypeMessage);
    return;
  }
  // Copies the fields out because the block need not be aligned.
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::memcpy(&tag, type.pbFormat + offsetof(WAVEFORMATEX, wFormatTag), sizeof tag);
  std::memcpy(&channels, type.pbFormat + offsetof(WAVEFORMATEX, nChannels), sizeof channels);

  const char* name = WaveFormatTagName(tag);
  record.hasAudio = true;
  record.audioChannels = channels;
  StoreName(record.audioFormat, name, std::strlen(name));
}
