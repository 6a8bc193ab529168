// Times a file by reading its packets: to the end, within the read budget, or over a first span
// that stands for the rest.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_PACKET_DURATIONS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_PACKET_DURATIONS_H_

#include <cstdint>
#include <optional>

#include "platform/media_api.h"
#include "runtime/media/readers/avformat/input_file.h"
#include "runtime/media/readers/common/reference_time.h"

namespace mediaplatform::avformat {

// The time of the packets that an offered stream holds, in 100-ns units.
struct PacketTime {
  REFERENCE_TIME total;    // the longest stream's sum of its packets' durations
  REFERENCE_TIME longest;  // the longest single packet of that stream
  // Where the last picture of any video stream ends, after the file's start: the latest end
  // of a picture with a time stamp, plus the pictures after the last stamped one; 0 when no
  // picture has a stamp.
  REFERENCE_TIME pictureEnd;
};

// Returns whether the rest of the file, from where the reader stands, is known to fit in what
// is left of the read budget: false for a file whose size the system does not know.
bool CanReadToTheEnd(const FileReader& reader);

// Reads the demuxer's packets from where it stands to the end of the file and sums the
// durations of each offered stream's packets (a picture's, a frame's of audio samples) and
// finds where the last one ends; none when the budget or an error stopped reading before the
// end, when no packet had a duration, or when a sum or an end does not fit in 64 bits. Reads
// nothing, and gives none, when the rest of the file cannot be read within the budget.
std::optional<PacketTime> MeasurePackets(InputFile& input);

// Reads the demuxer's packets from where it stands and returns the time of the longest offered
// stream's packets: all of them, when the file holds at most kMostSpanBytes after its header;
// otherwise those of a first span of the file, extrapolated over the rest of it by the bytes
// that they cover. The span ends at the first key packet at least kSpanBytes past the first
// packet or after kSpanTime of a stream's packets (so that it holds whole groups of pictures),
// and at kMostSpanBytes whatever comes.
// None when no packet had a duration or a position, when an error or the read budget ended the
// read first, when the file's size is unknown and the span does not reach its end, or when a
// sum does not fit in 64 bits.
std::optional<REFERENCE_TIME> ExtrapolatedPacketTime(InputFile& input);

// How much of a file ExtrapolatedPacketTime reads at least, in bytes or in time (100-ns
// units), and at most.
inline constexpr std::int64_t kSpanBytes = 256 << 10;
inline constexpr REFERENCE_TIME kSpanTime = 10 * kReferenceTimePerSecond;
inline constexpr std::int64_t kMostSpanBytes = 1 << 20;

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_PACKET_DURATIONS_H_
