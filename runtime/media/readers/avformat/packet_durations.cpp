// Sums packet durations stream by stream.
#include "runtime/media/readers/avformat/packet_durations.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/media/readers/avformat/reference_time.h"
#include "runtime/media/readers/avformat/stream_facts.h"
#include "runtime/media/readers/common/checked_arithmetic.h"

extern "C" {
#include <libavcodec/packet.h>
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

// Counts a packet of a positive duration; false when its stream's time or its end does not
// fit, which no real file comes near.
bool CountPacket(const AVPacket& packet, StreamTime& time) {
  const std::optional<std::int64_t> total = CheckedAdd(time.total, packet.duration);
  if (!total) return false;
  time.total = *total;
  time.longest = std::max(time.longest, packet.duration);
  if (packet.pts == AV_NOPTS_VALUE) {
    time.afterLastStamp += packet.duration;  // part of the total, so it fits
    return true;
  }
  const std::optional<std::int64_t> end = CheckedAdd(packet.pts, packet.duration);
  if (!end) return false;
  time.stampedEnd = time.stampedEnd == AV_NOPTS_VALUE ? *end : std::max(time.stampedEnd, *end);
  time.afterLastStamp = 0;
  return true;
}

// Returns where a stream's last picture ends after the file's start, in 100-ns units; none
// when that does not fit.
std::optional<REFERENCE_TIME> PictureEnd(const StreamTime& time, AVRational base,
                                         REFERENCE_TIME start) {
  const std::optional<std::int64_t> end = CheckedAdd(time.stampedEnd, time.afterLastStamp);
  if (!end) return std::nullopt;
  const std::optional<REFERENCE_TIME> units = StampInReferenceTime(*end, base);
  if (!units) return std::nullopt;
  return CheckedSubtract(*units, start);
}

}  // namespace

bool CanReadToTheEnd(const FileReader& reader) {
  if (reader.size < 0) return false;
  const std::optional<std::int64_t> rest = CheckedSubtract(reader.size, reader.position);
  const std::optional<std::int64_t> left = CheckedSubtract(kReadBudgetBytes, reader.bytesRead);
  return rest && left && *rest <= *left;
}

std::optional<PacketTime> MeasurePackets(InputFile& input) {
  if (!CanReadToTheEnd(input.reader)) return std::nullopt;
  AVFormatContext& format = *input.format;
  const std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
  if (!packet) return std::nullopt;
  std::vector<StreamTime> times(format.nb_streams);
  int error = 0;
  bool counted = true;
  while (counted && (error = av_read_frame(&format, packet.get())) >= 0) {
    const auto index = static_cast<unsigned>(packet->stream_index);
    if (index < times.size() && packet->duration > 0 && IsSplitterStream(*format.streams[index]))
      counted = CountPacket(*packet, times[index]);
    av_packet_unref(packet.get());
  }
  if (!counted || error != AVERROR_EOF || input.reader.budgetSpent) return std::nullopt;

  const std::optional<REFERENCE_TIME> start =
      format.start_time == AV_NOPTS_VALUE ? 0
                                          : StampInReferenceTime(format.start_time, AV_TIME_BASE_Q);
  if (!start) return std::nullopt;
  std::optional<PacketTime> longest;
  REFERENCE_TIME pictureEnd = 0;
  for (unsigned i = 0; i < times.size(); ++i) {
    if (times[i].total <= 0) continue;
    const AVRational base = format.streams[i]->time_base;
    const std::optional<REFERENCE_TIME> total = DurationInReferenceTime(times[i].total, base);
    const std::optional<REFERENCE_TIME> longestPacket =
        DurationInReferenceTime(times[i].longest, base);
    if (!total || !longestPacket) return std::nullopt;
    if (!longest || *total > longest->total) longest = PacketTime{*total, *longestPacket, 0};
    if (times[i].stampedEnd != AV_NOPTS_VALUE &&
        format.streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      const std::optional<REFERENCE_TIME> end = PictureEnd(times[i], base, *start);
      if (!end) return std::nullopt;
      pictureEnd = std::max(pictureEnd, *end);
    }
  }
  if (longest) longest->pictureEnd = pictureEnd;
  return longest;
}

}  // namespace mediaplatform::avformat
