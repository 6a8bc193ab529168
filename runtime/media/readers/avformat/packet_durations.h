// Times a file by reading its packets to the end, within the read budget.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_PACKET_DURATIONS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_PACKET_DURATIONS_H_

#include <optional>

#include "platform/media_api.h"
#include "runtime/media/readers/avformat/input_file.h"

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

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_PACKET_DURATIONS_H_
