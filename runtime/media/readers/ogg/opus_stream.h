// An Opus stream's headers: OpusHead (the version, the channels with their mapping, the
// pre-skip and the input rate), which libavformat hands on whole, and OpusTags.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_OPUS_STREAM_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_OPUS_STREAM_H_

#include <cstdint>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/ogg/codec_stream.h"

namespace mediaplatform::ogg {

// Opus is always decoded at 48 kHz, whatever rate the encoder was given.
inline constexpr std::int64_t kOpusRate = 48'000;

class OpusStream {
 public:
  // pageFlags are those of the page on which the packet ends: every packet of the first page
  // is taken for OpusHead.
  HeaderStep TakeHeader(std::span<const BYTE> packet, std::uint8_t pageFlags);
  bool Whole() const { return !head_.empty() && !awaitsTags_; }
  StreamLayout MediaType() const;
  TimeBase Base() const { return {1, kOpusRate}; }

 private:
  std::vector<BYTE> head_;
  bool awaitsTags_ = false;
};

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_OPUS_STREAM_H_
