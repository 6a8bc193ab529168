// Looks codecs up in libavformat's RIFF tables.
#include "runtime/media/readers/avformat/codec_tags.h"

#include <cctype>
#include <string_view>

#include "runtime/media/readers/common/wave_format_tags.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace mediaplatform::avformat {
namespace {

constexpr int kFourccLength = 4;

// Returns whether the tag is four printable characters; containers such as MPEG-TS or FLV keep
// numbers of their own in the same field.
bool IsPrintableFourcc(std::uint32_t tag) {
  for (int i = 0; i < kFourccLength; ++i) {
    const unsigned byte = (tag >> (8 * i)) & 0xFF;
    if (byte < 0x20 || byte > 0x7E) return false;
  }
  return true;
}

// Returns a code made of the codec's name: its first four letters and digits in capitals, the
// first in the lowest byte as the platform stores codes.
DWORD CodeOfName(std::string_view name) {
  DWORD code = 0;
  int length = 0;
  for (const char c : name) {
    if (length == kFourccLength) break;
    if (!std::isalnum(static_cast<unsigned char>(c))) continue;
    code |= static_cast<DWORD>(std::toupper(static_cast<unsigned char>(c))) << (8 * length++);
  }
  for (; length < kFourccLength; ++length) code |= DWORD{' '} << (8 * length);
  return code;
}

}  // namespace

DWORD VideoFourcc(const AVCodecParameters& codec, ContainerTags tags) {
  if (tags == ContainerTags::kOwnCodes && IsPrintableFourcc(codec.codec_tag))
    return codec.codec_tag;
  const AVCodecTag* const riffVideo[] = {avformat_get_riff_video_tags(), nullptr};
  if (const unsigned tag = av_codec_get_tag(riffVideo, codec.codec_id); tag != 0) return tag;
  return CodeOfName(avcodec_get_name(codec.codec_id));
}

WORD WaveFormatTag(const AVCodecParameters& codec, ContainerTags tags) {
  if (tags == ContainerTags::kRiffCodes && codec.codec_tag != 0 && codec.codec_tag <= 0xFFFF)
    return static_cast<WORD>(codec.codec_tag);
  switch (codec.codec_id) {
    case AV_CODEC_ID_MP1:
    case AV_CODEC_ID_MP2:
      return kWaveFormatMpeg;
    case AV_CODEC_ID_MP3:
      return kWaveFormatMpegLayer3;
    // Samples of either byte order are PCM to the platform; RIFF's tables name only the
    // little-endian ones.
    case AV_CODEC_ID_PCM_S8:
    case AV_CODEC_ID_PCM_S16BE:
    case AV_CODEC_ID_PCM_S24BE:
    case AV_CODEC_ID_PCM_S32BE:
      return kWaveFormatPcm;
    case AV_CODEC_ID_PCM_F32BE:
    case AV_CODEC_ID_PCM_F64BE:
      return kWaveFormatIeeeFloat;
    default:
      break;
  }
  const AVCodecTag* const riffAudio[] = {avformat_get_riff_audio_tags(), nullptr};
  return static_cast<WORD>(av_codec_get_tag(riffAudio, codec.codec_id));
}

}  // namespace mediaplatform::avformat
