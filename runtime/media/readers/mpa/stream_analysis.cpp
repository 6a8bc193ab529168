// Follows libavformat's parser of MPEG audio and its look at a stream's first packets: the
// demuxer hands the parser blocks of kPacketBytes, the parser takes a frame's facts when it
// meets the frame's header, and the look stops at the first packet after a second of packets
// past the first two.
#include "runtime/media/readers/mpa/stream_analysis.h"

namespace mediaplatform::mpa {
namespace {

constexpr std::uint64_t kPacketBytes = 1024;
constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
// How long the look lasts, in microseconds, and the packets it takes before it times any.
constexpr std::int64_t kLookMicroseconds = 1'000'000;
constexpr std::int64_t kUntimedPackets = 2;

}  // namespace

void StreamAnalysis::Add(std::uint64_t offset, const FrameHeader& frame) {
  if (!done_ && stopped_ && offset + kFrameHeaderSize > parsedEnd_) {
    done_ = true;
    lookBitRate_ = bitRate_;
  }
  // The parser takes a header's facts once it has seen as many headers as it needs.
  const std::int64_t threshold = codecKnown_ ? 0 : 1;
  ++headers_;
  if (headers_ > threshold) {
    if (meansBitRates_ || bitRate_ == 0) {
      meansBitRates_ = true;
      // Both fit 32 bits (a file of frames of at least 24 bytes within the read budget), whose
      // division is the quicker; it truncates as libavformat's does.
      const auto change = static_cast<std::int32_t>(frame.bitRate - bitRate_);
      if (change != 0) bitRate_ += change / static_cast<std::int32_t>(headers_ - threshold);
    }
    codecKnown_ = true;
  }
  if (!stopped_) {
    const std::int64_t packet = packets_++;
    if (packet >= kUntimedPackets) {
      const std::int64_t looked =
          (lookedTicks_ * kMicrosecondsPerSecond + kTicksPerSecond / 2) / kTicksPerSecond;
      if (looked >= kLookMicroseconds) {
        stopped_ = true;
        const std::uint64_t blocks =
            (offset + frame.size - begin_ + kPacketBytes - 1) / kPacketBytes;
        parsedEnd_ = begin_ + blocks * kPacketBytes;
      } else {
        lookedTicks_ += frameTicks_;
      }
    }
  }
}

}  // namespace mediaplatform::mpa
