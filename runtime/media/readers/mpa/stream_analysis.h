// The bit rate that libavformat's parser gives an MPEG audio stream: its running mean of the
// frames' bit rates, over the frames it parsed before its look at the first second of the
// stream stopped, and over every frame that it parsed by the end of its reading.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MPA_STREAM_ANALYSIS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MPA_STREAM_ANALYSIS_H_

#include <cstdint>

#include "runtime/media/readers/mpa/frame_header.h"

namespace mediaplatform::mpa {

// libavformat's time base for MPEG audio: a tick divides a second into a whole number of
// samples at every rate.
inline constexpr std::int64_t kTicksPerSecond = 14'112'000;

class StreamAnalysis {
 public:
  // begin: where the demuxer's packets start; statedBitRate: the bit rate that a VBR header
  // gave the stream, which the parser keeps, or 0; first: the first frame, whose layer, rate and
  // samples every frame shares.
  StreamAnalysis(std::uint64_t begin, std::int64_t statedBitRate, const FrameHeader& first)
      : begin_(begin),
        bitRate_(statedBitRate),
        codecKnown_(first.layer == 3),
        frameTicks_(first.samples * (kTicksPerSecond / first.sampleRate)) {}

  // Takes the stream's next frame, which starts at offset.
  void Add(std::uint64_t offset, const FrameHeader& frame);
  // The ticks of every packet as libavformat times it: a frame's samples at its rate (a packet
  // that the parser passed untimed takes the next one's).
  std::int64_t FrameTicks() const { return frameTicks_; }
  // Whether the look has stopped and the parser has seen every frame it sees during it.
  bool Done() const { return done_; }
  // The stream's bit rate once the look is over.
  std::int64_t LookBitRate() const { return done_ ? lookBitRate_ : bitRate_; }
  // The stream's bit rate once the parser has seen every frame taken so far.
  std::int64_t BitRate() const { return bitRate_; }

 private:
  std::uint64_t begin_;
  std::int64_t bitRate_;
  std::int64_t lookBitRate_ = 0;
  // Whether the parser has named the codec as the header does: layer 3 from the start, the
  // others from their second frame on.
  bool codecKnown_;
  std::int64_t frameTicks_;
  bool meansBitRates_ = false;  // whether the bit rate is the parser's mean
  std::int64_t headers_ = 0;
  std::int64_t packets_ = 0;
  std::int64_t lookedTicks_ = 0;
  bool stopped_ = false;
  std::uint64_t parsedEnd_ = 0;  // once stopped: the end of the last block of bytes read
  bool done_ = false;
};

}  // namespace mediaplatform::mpa

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MPA_STREAM_ANALYSIS_H_
