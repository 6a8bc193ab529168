// Reads a NUT file's duration from the head of the index at its end, which is all that the
// platform needs of the index; the rest lists every syncpoint of the file and grows with it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_NUT_INDEX_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_NUT_INDEX_H_

#include <cstdint>
#include <optional>

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Whether the container is NUT.
bool IsNut(const AVInputFormat& container);

// Returns the largest time stamp that the index at the end of a NUT file of `fileSize` bytes
// states, in AV_TIME_BASE units as libavformat's demuxer gives it, read through `io` from the
// main header's time bases (right after the file's identification string) and the index's
// first field; none when the file does not lie out so or ends in no index. Leaves `io` where
// it was.
std::optional<std::int64_t> NutIndexDuration(AVIOContext& io, std::int64_t fileSize);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_NUT_INDEX_H_
