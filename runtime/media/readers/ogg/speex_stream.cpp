// Reads Speex headers as libavformat's Ogg demultiplexer does.
#include "runtime/media/readers/ogg/speex_stream.h"

#include <limits>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/ogg/vorbis_comments.h"

namespace mediaplatform::ogg {
namespace {

// Takes a stream's two headers, the Speex header and then the comments, and builds the media type
// from the first. headers_ counts those taken and so decides how TakeHeader reads the next packet:
// at 0 as the Speex header, at 1 as comments, at 2 as data. A refused packet changes neither the
// count nor the stored fields.
constexpr std::size_t kHeaderSize = 68;  // up to the frames of a packet
constexpr std::size_t kRateOffset = 36;
constexpr std::size_t kChannelsOffset = 48;
constexpr std::size_t kFrameSizeOffset = 56;
constexpr std::size_t kFramesOffset = 64;

// The caller must have checked the packet's size: the last field read starts at 64 and ends at 68,
// which is kHeaderSize.
std::int32_t SignedAt(std::span<const BYTE> packet, std::size_t offset) {
  ByteCursor cursor(packet.subspan(offset));
  return static_cast<std::int32_t>(cursor.Le32());
}

}  // namespace

HeaderStep SpeexStream::TakeHeader(std::span<const BYTE> packet) {
  if (headers_ == 2) return HeaderStep::kData;
  if (headers_ == 1) {
    if (ReadCommentList(packet) == CommentList::kRefused) return HeaderStep::kRefused;
    ++headers_;
    return HeaderStep::kHeader;
  }
  if (packet.size() < kHeaderSize) return HeaderStep::kRefused;
  const std::int32_t rate = SignedAt(packet, kRateOffset);
  const std::int32_t channels = SignedAt(packet, kChannelsOffset);
  const std::int32_t frameSize = SignedAt(packet, kFrameSizeOffset);
  const std::int32_t frames = SignedAt(packet, kFramesOffset);
  // The product is taken in 64 bits, as two large 32-bit factors would overflow before the
  // comparison. The limit is 2147483647 / 256 = 8388607, so 160 samples times 2 frames, 320, pass
  // easily.
  if (rate <= 0 || channels < 1 || channels > 2 || frameSize < 0 || frames < 0 ||
      std::int64_t{frameSize} * frames > std::numeric_limits<std::int32_t>::max() / 256)
    return HeaderStep::kRefused;
  rate_ = rate;
  channels_ = static_cast<std::uint32_t>(channels);
  // A frame count of 0 leaves the frame size alone as the packet's samples: 160 and 0 give 160,
  // while 160 and 3 give 480.
  packetSamples_ = frames == 0 ? frameSize : std::int64_t{frameSize} * frames;
  // The whole packet is copied, with any bytes after the fields read here, because MediaType hands
  // it on as the codec data.
  header_.assign(packet.begin(), packet.end());
  ++headers_;
  return HeaderStep::kHeader;
}

StreamLayout SpeexStream::MediaType() const {
  return WaveFormatStream({.formatTag = kWaveFormatSpeex,
                           .channels = channels_,
                           .sampleRate = rate_,
                           .bitsPerSample = 0,
                           .bytesPerSecond = 0,
                           .blockAlign = 0,
                           .codecData = header_});
}

}  // namespace mediaplatform::ogg
