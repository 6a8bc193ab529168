// Sums packet durations stream by stream.
#include "runtime/media/readers/avformat/packet_durations.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/media/readers/avformat/reference_time.h"
#include "runtime/media/readers/avformat/stream_facts.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/mathematics.h>
}

namespace mediaplatform::avformat {
namespace {

struct FreePacket {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

struct StreamTime {
  std::int64_t total = 0;  // in the stream's time base
  std::int64_t longest = 0;
  std::int64_t stampedEnd = AV_NOPTS_VALUE;  // the latest end of a packet with a time stamp
  std::int64_t afterLastStamp = 0;           // the packets' time since the last stamped one
};

}  // namespace

std::optional<PacketTime> MeasurePackets(InputFile& input) {
  AVFormatContext& format = *input.format;
  const std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
  if (!packet) return std::nullopt;
  std::vector<StreamTime> times(format.nb_streams);
  int error = 0;
  while ((error = av_read_frame(&format, packet.get())) >= 0) {
    const auto index = static_cast<unsigned>(packet->stream_index);
    if (index < times.size() && packet->duration > 0 && IsSplitterStream(*format.streams[index])) {
      StreamTime& time = times[index];
      time.total += packet->duration;
      time.longest = std::max(time.longest, packet->duration);
      if (packet->pts == AV_NOPTS_VALUE) {
        time.afterLastStamp += packet->duration;
      } else {
        const std::int64_t end = packet->pts + packet->duration;
        time.stampedEnd = time.stampedEnd == AV_NOPTS_VALUE ? end : std::max(time.stampedEnd, end);
        time.afterLastStamp = 0;
      }
    }
    av_packet_unref(packet.get());
  }
  if (error != AVERROR_EOF || input.reader.budgetSpent) return std::nullopt;

  const REFERENCE_TIME start =
      format.start_time == AV_NOPTS_VALUE
          ? 0
          : av_rescale_q(format.start_time, AV_TIME_BASE_Q, kReferenceTimeBase);
  std::optional<PacketTime> longest;
  REFERENCE_TIME pictureEnd = 0;
  for (unsigned i = 0; i < times.size(); ++i) {
    if (times[i].total <= 0) continue;
    const AVRational base = format.streams[i]->time_base;
    const PacketTime time{av_rescale_q(times[i].total, base, kReferenceTimeBase),
                          av_rescale_q(times[i].longest, base, kReferenceTimeBase), 0};
    if (!longest || time.total > longest->total) longest = time;
    if (times[i].stampedEnd != AV_NOPTS_VALUE &&
        format.streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      const std::int64_t end = times[i].stampedEnd + times[i].afterLastStamp;
      pictureEnd = std::max(pictureEnd, av_rescale_q(end, base, kReferenceTimeBase) - start);
    }
  }
  if (longest) longest->pictureEnd = pictureEnd;
  return longest;
}

}  // namespace mediaplatform::avformat
