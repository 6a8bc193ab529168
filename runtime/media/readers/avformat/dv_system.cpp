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

// A frame of the 720-line systems carries the audio of half the channel pairs, the next frame
// that of the others; a frame of the other systems carries all of them.
constexpr int kLinesOfSplitAudio = 720;

int FramesOfEveryAudioStream(const AVDVProfile& system) {
  return system.height == kLinesOfSplitAudio ? 2 : 1;
}

}  // namespace

bool IsRawDv(const AVFormatContext& format) {
  return std::string_view(format.iformat->name) == kDvDemuxer;
}

void StateDvSystem(AVFormatContext& format, std::int64_t headerAt) {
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
  // The analysis reads packets until they hold this many bytes: those of the frames whose audio
  // packets it needs (each frame's video packet, then the audio packets made from it, which
  // together hold less than a frame), then the next frame's video packet.
  format.probesize = std::int64_t{system->frame_size} * (FramesOfEveryAudioStream(*system) + 1);
}

}  // namespace mediaplatform::avformat
