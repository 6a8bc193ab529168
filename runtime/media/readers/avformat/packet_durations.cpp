// Sums packet durations stream by stream.
#include "runtime/media/readers/avformat/packet_durations.h"

#include <algorithm>
#include <vector>

#include "runtime/media/readers/avformat/stream_facts.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/mathematics.h>
}

namespace mediaplatform::avformat {
namespace {

constexpr AVRational kReferenceTimeBase = {1, 10'000'000};

struct FreePacket {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

struct StreamTime {
  std::int64_t total = 0;    // in the stream's time base
  std::int64_t longest = 0;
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
    if (index < times.size() && packet->duration > 0 &&
        IsSplitterStream(*format.streams[index])) {
      times[index].total += packet->duration;
      times[index].longest = std::max(times[index].longest, packet->duration);
    }
    av_packet_unref(packet.get());
  }
  if (error != AVERROR_EOF || input.reader.budgetSpent) return std::nullopt;

  std::optional<PacketTime> longest;
  for (unsigned i = 0; i < times.size(); ++i) {
    if (times[i].total <= 0) continue;
    const AVRational base = format.streams[i]->time_base;
    const PacketTime time{av_rescale_q(times[i].total, base, kReferenceTimeBase),
                          av_rescale_q(times[i].longest, base, kReferenceTimeBase)};
    if (!longest || time.total > longest->total) longest = time;
  }
  return longest;
}

}  // namespace mediaplatform::avformat
