// A Speex stream's headers: the Speex header (the rate, the channels, the frames of a packet),
// which libavformat hands on whole, and the comments.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_SPEEX_STREAM_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_SPEEX_STREAM_H_

#include <cstdint>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/ogg/codec_stream.h"

namespace mediaplatform::ogg {

class SpeexStream {
 public:
  HeaderStep TakeHeader(std::span<const BYTE> packet);
  bool Whole() const { return headers_ == 2; }
  StreamLayout MediaType() const;
  TimeBase Base() const { return {1, rate_}; }
  // The samples of a packet: the frame size times the frames of a packet, when stated.
  std::int64_t PacketSamples() const { return packetSamples_; }

 private:
  std::vector<BYTE> header_;
  std::int64_t rate_ = 0;
  std::uint32_t channels_ = 0;
  std::int64_t packetSamples_ = 0;
  int headers_ = 0;
};

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_SPEEX_STREAM_H_
