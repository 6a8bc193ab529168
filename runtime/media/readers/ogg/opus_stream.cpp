// Reads OpusHead and OpusTags as libavformat's Ogg demultiplexer does.
#include "runtime/media/readers/ogg/opus_stream.h"

#include <cstring>
#include <string_view>

#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/ogg/ogg_page.h"
#include "runtime/media/readers/ogg/vorbis_comments.h"

namespace mediaplatform::ogg {
namespace {

// Takes a stream's OpusHead and then its OpusTags, and builds the media type from the stored head.
// TakeHeader works from two members: while head_ is empty only a head on the first page is
// accepted, and while awaitsTags_ is set the next packet off that page must be the tags. Once both
// are in, packets of later pages are data.
constexpr std::size_t kHeadSize = 19;
constexpr std::size_t kVersionOffset = 8;
constexpr std::size_t kChannelsOffset = 9;
constexpr std::string_view kTagsMagic = "OpusTags";

}  // namespace

HeaderStep OpusStream::TakeHeader(std::span<const BYTE> packet, std::uint8_t pageFlags) {
  if (pageFlags & kFirstPage) {
    // A second packet on the first page would replace the first head.
    if (!head_.empty() || packet.size() < kHeadSize || (packet[kVersionOffset] & 0xF0) != 0 ||
        packet[kChannelsOffset] == 0)
      return HeaderStep::kRefused;
    // Kept as a copy, because a packet's bytes are valid only until the stream's next page and
    // MediaType needs them after that.
    head_.assign(packet.begin(), packet.end());
    awaitsTags_ = true;
    return HeaderStep::kHeader;
  }
  // With no tags awaited, an empty head_ means that the stream did not begin with a head, so the
  // packet is refused and not passed off as data.
  if (!awaitsTags_) return head_.empty() ? HeaderStep::kRefused : HeaderStep::kData;
  // The size test must come first: the comparison and the subspan both need the eight bytes of the
  // magic.
  if (packet.size() < kTagsMagic.size() ||
      std::memcmp(packet.data(), kTagsMagic.data(), kTagsMagic.size()) != 0 ||
      ReadCommentList(packet.subspan(kTagsMagic.size())) == CommentList::kRefused)
    return HeaderStep::kRefused;
  awaitsTags_ = false;
  return HeaderStep::kHeader;
}

StreamLayout OpusStream::MediaType() const {
  // Needs a head that TakeHeader accepted: its size check is what makes the index of the channels
  // valid.
  return WaveFormatStream({.formatTag = kWaveFormatUnknown,
                           .channels = head_[kChannelsOffset],
                           .sampleRate = kOpusRate,
                           .bitsPerSample = 0,
                           .bytesPerSecond = 0,
                           .blockAlign = 0,
                           .codecData = head_});
}

}  // namespace mediaplatform::ogg
