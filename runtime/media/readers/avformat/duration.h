// Reads a file's duration from what libavformat knows of it, measuring where it only guesses.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DURATION_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DURATION_H_

#include <optional>

#include "platform/media_api.h"
#include "runtime/media/readers/avformat/input_file.h"

namespace mediaplatform::avformat {

// Returns the file's duration in 100-ns units; none when it cannot be told. Packets are only
// measured when the rest of the file can be read within the budget. In order:
// - GSM in AIFF-C: COMM's frame count over the sampling rate;
// - AMR storage format: by its frames' headers (see AmrDuration);
// - Musepack SV8: its stream header's samples, less the silence at its beginning;
// - PCM in VOC: the samples of its sound data blocks (see VocSoundBytes) over the bytes per
//   second of the stream's facts;
// - the container's duration that libavformat read or computed from time stamps, else the
//   longest duration that the header gives an offered stream; an MPEG program stream's lasts
//   at least to the end of its last picture, when all of them can be measured;
// - when libavformat only estimated it from the bit rate: that estimate for PCM and raw DV
//   (exact); for MPEG video whose sequence header marks its rate variable, and for elementary
//   video without an estimate (no bit rate; H.264 only when its parameter set states its
//   timing), the packets' durations over a first span, extrapolated over a longer file (see
//   ExtrapolatedPacketTime); else the sum of the packets' durations when they can be measured
//   and differ from the estimate by more than one packet (a variable bit rate); else the
//   estimate, or without one, for a program stream, its bytes over the mux rate of its first
//   pack header;
// - when nothing gives one: for PCM, the bytes after the header over the bytes per second
//   that its facts give; else the sum of the packets' durations; else, for a program stream,
//   its bytes over its mux rate.
// Reads the packets from where the demuxer stands: call it before anything else moves it.
std::optional<REFERENCE_TIME> ContainerDuration(InputFile& input);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_DURATION_H_
