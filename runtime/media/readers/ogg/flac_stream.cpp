// Reads FLAC's Ogg mapping header as libavformat's Ogg demultiplexer does.
#include "runtime/media/readers/ogg/flac_stream.h"

#include <cstring>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/ogg/vorbis_comments.h"

namespace mediaplatform::ogg {
namespace {

// Sorts a FLAC stream's packets by their first byte until 0xFF marks the first data packet. The
// mapping packet supplies STREAMINFO, which is kept both parsed in info_ and raw in streamInfo_.
// Comment blocks go through the comment reader, and other blocks are only counted. MediaType()
// dereferences info_, so it must wait until Whole() holds.
constexpr BYTE kFrameSync = 0xFF;
constexpr BYTE kMappingHeader = 0x7F;
constexpr BYTE kCommentBlock = 4;
constexpr BYTE kMappingMajorVersion = 1;
// The mapping header: 0x7F, "FLAC", two version bytes, the count of header packets, "fLaC",
// then STREAMINFO's block header and body.
constexpr std::size_t kVersionOffset = 5;
constexpr std::size_t kBlockHeaderOffset = 13;
constexpr std::size_t kStreamInfoOffset = 17;
constexpr std::size_t kBlockHeaderSize = 4;

}  // namespace

HeaderStep FlacStream::TakeHeader(std::span<const BYTE> packet) {
  if (packet.empty()) return HeaderStep::kRefused;
  // This test must precede the mask below: 0xFF & 0x7F is 0x7F, which would pass for the mapping
  // header.
  if (packet[0] == kFrameSync) return Whole() ? HeaderStep::kData : HeaderStep::kRefused;
  ++headers_;
  // Drops the top bit, FLAC's last-block flag, so 0x84 and 0x04 both give block type 4.
  const BYTE block = packet[0] & 0x7F;
  if (block == kCommentBlock) {
    if (packet.size() < kBlockHeaderSize) return HeaderStep::kHeader;
    return ReadCommentList(packet.subspan(kBlockHeaderSize)) == CommentList::kRefused
               ? HeaderStep::kRefused
               : HeaderStep::kHeader;
  }
  if (block != kMappingHeader) return HeaderStep::kHeader;
  // A second STREAMINFO would replace the first.
  if (info_ || packet.size() < kStreamInfoOffset + kFlacStreamInfoSize ||
      packet[kVersionOffset] != kMappingMajorVersion)
    return HeaderStep::kRefused;
  ByteCursor blockHeader(packet.subspan(kBlockHeaderOffset, kBlockHeaderSize));
  // Compares the type and the 24-bit length as one word, so it also demands type 0 with the
  // last-block flag clear.
  if (blockHeader.Be32() != kFlacStreamInfoSize) return HeaderStep::kRefused;
  const std::span<const BYTE> body = packet.subspan(kStreamInfoOffset, kFlacStreamInfoSize);
  info_ = ReadFlacStreamInfo(body);
  if (!info_ || info_->sample_rate == 0 || info_->channels == 0) return HeaderStep::kRefused;
  // Copies the body, as packet is only a view and MediaType() needs the bytes later.
  streamInfo_.assign(body.begin(), body.end());
  return HeaderStep::kHeader;
}

StreamLayout FlacStream::MediaType() const {
  return WaveFormatStream({.formatTag = kWaveFormatFlac,
                           .channels = info_->channels,
                           .sampleRate = info_->sample_rate,
                           .bitsPerSample = 0,
                           .bytesPerSecond = 0,
                           .blockAlign = 0,
                           .codecData = streamInfo_});
}

}  // namespace mediaplatform::ogg
