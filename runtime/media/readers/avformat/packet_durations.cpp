// Sums packet durations stream by stream, over the whole file or over a first span of it.
#include "runtime/media/readers/avformat/packet_durations.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/media/readers/avformat/reference_time.h"
#include "runtime/media/readers/avformat/stream_facts.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/reference_time.h"

extern "C" {
#include <libavcodec/packet.h>
}

namespace mediaplatform::avformat {
namespace {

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

// What a read of packets counted, stream by stream.
struct PacketRead {
  std::vector<StreamTime> times;
  bool counted = true;             // false when a time or an end did not fit
  bool reachedEnd = false;         // the demuxer ended the read at the end of the file
  bool spanEnded = false;          // the read stopped at the end of its first span
  std::int64_t firstByte = -1;     // where the first counted packet starts; -1 when unknown
  std::int64_t endByte = -1;       // where the counted packets end
  REFERENCE_TIME longestTime = 0;  // of the stream that has the most time counted
};

// Returns whether the packet ends the first span of the file that the read has counted.
bool EndsSpan(const AVPacket& packet, const PacketRead& read) {
  if (read.firstByte < 0 || packet.pos < read.firstByte) return false;
  const std::int64_t offset = packet.pos - read.firstByte;
  const bool enough = offset >= kSpanBytes || read.longestTime >= kSpanTime;
  return offset >= kMostSpanBytes || (enough && (packet.flags & AV_PKT_FLAG_KEY));
}

// Reads packets from where the demuxer stands to the end of the file, or to the end of a first
// span when `spanned`, and counts those of a positive duration of every offered stream.
PacketRead ReadPackets(InputFile& input, bool spanned) {
  AVFormatContext& format = *input.format;
  PacketRead read;
  read.times.resize(format.nb_streams);
  const std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
  if (!packet) {
    read.counted = false;
    return read;
  }
  int error = 0;
  while (read.counted && (error = av_read_frame(&format, packet.get())) >= 0) {
    if (spanned && EndsSpan(*packet, read)) {
      av_packet_unref(packet.get());
      read.spanEnded = true;
      return read;
    }
    const auto index = static_cast<unsigned>(packet->stream_index);
    if (index < read.times.size() && packet->duration > 0 &&
        IsSplitterStream(*format.streams[index])) {
      read.counted = CountPacket(*packet, read.times[index]);
      const std::optional<REFERENCE_TIME> time =
          DurationInReferenceTime(read.times[index].total, format.streams[index]->time_base);
      if (time) read.longestTime = std::max(read.longestTime, *time);
      const std::optional<std::int64_t> end = CheckedAdd<std::int64_t>(packet->pos, packet->size);
      if (packet->pos >= 0 && end) {
        if (read.firstByte < 0) read.firstByte = packet->pos;
        read.endByte = std::max(read.endByte, *end);
      }
    }
    av_packet_unref(packet.get());
  }
  read.reachedEnd = error == AVERROR_EOF && !input.reader.budgetSpent;
  return read;
}

// Returns the time of the longest stream that the read counted, and where the last picture of
// any video stream ends; none when no stream has a time or a time does not fit.
std::optional<PacketTime> LongestStream(const AVFormatContext& format,
                                        const std::vector<StreamTime>& times) {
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

}  // namespace

bool CanReadToTheEnd(const FileReader& reader) {
  if (reader.size < 0) return false;
  const std::optional<std::int64_t> rest = CheckedSubtract(reader.size, reader.position);
  const std::optional<std::int64_t> left = CheckedSubtract(kReadBudgetBytes, reader.bytesRead);
  return rest && left && *rest <= *left;
}

std::optional<PacketTime> MeasurePackets(InputFile& input) {
  if (!CanReadToTheEnd(input.reader)) return std::nullopt;
  const PacketRead read = ReadPackets(input, false);
  if (!read.counted || !read.reachedEnd) return std::nullopt;
  return LongestStream(*input.format, read.times);
}

std::optional<REFERENCE_TIME> ExtrapolatedPacketTime(InputFile& input) {
  const std::int64_t size = input.reader.size;
  const bool spanned = size < 0 || size - input.headerEnd > kMostSpanBytes;
  const PacketRead read = ReadPackets(input, spanned);
  // A read that an error ended, or the budget before the span's end, times nothing.
  if (!read.counted || !(read.reachedEnd || read.spanEnded)) return std::nullopt;
  const std::optional<PacketTime> measured = LongestStream(*input.format, read.times);
  if (!measured) return std::nullopt;
  if (read.reachedEnd) return measured->total;
  // The packets counted stand for the bytes that they cover: the rest of the file holds as
  // much time for as many bytes.
  if (size < read.endByte || read.firstByte < 0 || read.endByte <= read.firstByte)
    return std::nullopt;
  const std::optional<std::int64_t> perSecond =
      CheckedMultiply(read.endByte - read.firstByte, kReferenceTimePerSecond);
  if (!perSecond) return std::nullopt;
  return ReferenceTimeRoundedToNearest(measured->total, size - read.firstByte, *perSecond);
}

}  // namespace mediaplatform::avformat
