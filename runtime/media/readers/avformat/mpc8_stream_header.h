// Reads the sample count that a Musepack SV8 file's stream header states.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_MPC8_STREAM_HEADER_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_MPC8_STREAM_HEADER_H_

#include <cstdint>
#include <optional>

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// Returns whether the `mpc8` demuxer reads the file.
bool IsMusepack8(const AVFormatContext& format);

// Returns the samples of one channel that the stream header ("SH") states, less the silence
// that it states at the beginning: the length of the stream as its decoder plays it. Finds
// "MPCK" after the ID3v2 tags that the file may start with, then the header among the first
// packets. At most 63 bits; none when the file holds no such header of version 8, or it
// states more silence than samples. Moves the reader.
std::optional<std::uint64_t> Mpc8PlayedSamples(AVIOContext& io);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_MPC8_STREAM_HEADER_H_
