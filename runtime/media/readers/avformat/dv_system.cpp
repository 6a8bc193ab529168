// Reads the system of raw DV from the first DIF blocks of its first frame.
#include "runtime/media/readers/avformat/dv_system.h"

#include <array>
#include <span>
#include <string_view>

extern "C" {
#include <libavcodec/dv_profile.h>
}

namespace mediaplatform::avformat {
namespace {

constexpr std::string_view kDvDemuxer = "dv";
// The header block and the blocks up to the video source pack, which together name the system.
constexpr int kProfileBytes = 6 * 80;

}  // namespace

bool IsRawDv(const AVFormatContext& format) {
  return std::string_view(format.iformat->name) == kDvDemuxer;
}

void StateDvPictureSize(AVFormatContext& format, std::int64_t headerAt) {
  if (!IsRawDv(format) || !format.pb) return;
  AVIOContext& io = *format.pb;
  std::array<std::uint8_t, kProfileBytes> head{};
  const std::int64_t position = avio_tell(&io);
  const bool read = avio_seek(&io, headerAt, SEEK_SET) >= 0 &&
                    avio_read(&io, head.data(), kProfileBytes) == kProfileBytes;
  avio_seek(&io, position, SEEK_SET);
  const AVDVProfile* system =
      read ? av_dv_frame_profile(nullptr, head.data(), kProfileBytes) : nullptr;
  if (!system) return;
  for (AVStream* stream : std::span(format.streams, format.nb_streams)) {
    AVCodecParameters& codec = *stream->codecpar;
    if (codec.codec_id != AV_CODEC_ID_DVVIDEO) continue;
    codec.width = system->width;
    codec.height = system->height;
    codec.format = system->pix_fmt;
  }
}

}  // namespace mediaplatform::avformat
