// One logical stream of an Ogg file, as libavformat's demultiplexer keeps it: its serial
// number, the reader of its codec's headers, its packets so far and what its headers set of
// its times.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_LOGICAL_STREAM_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_LOGICAL_STREAM_H_

#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/ogg/codec_stream.h"
#include "runtime/media/readers/ogg/flac_stream.h"
#include "runtime/media/readers/ogg/opus_stream.h"
#include "runtime/media/readers/ogg/page_packets.h"
#include "runtime/media/readers/ogg/skeleton_stream.h"
#include "runtime/media/readers/ogg/speex_stream.h"
#include "runtime/media/readers/ogg/theora_stream.h"
#include "runtime/media/readers/ogg/vorbis_stream.h"

namespace mediaplatform::ogg {

using CodecHeaders =
    std::variant<VorbisStream, OpusStream, FlacStream, SpeexStream, TheoraStream, SkeletonStream>;

// The codec whose magic the first packet of a stream starts with; none for one that this
// reader does not know (Dirac, CELT, VP8, OGM and the rest), which libavformat describes.
std::optional<CodecHeaders> CodecOfFirstPacket(std::span<const BYTE> packet);

// Whether a stream's bytes start with the magic of the codec, as a chained stream that
// replaces the one before it must.
bool StartsWithMagicOf(const CodecHeaders& codec, std::span<const BYTE> bytes);

struct LogicalStream {
  std::uint32_t serial = 0;
  CodecHeaders codec;
  PacketAssembler packets;
  // Whether the stream's latest page was not its first one.
  bool gotData = false;
  // The start that a Skeleton's fisbone states.
  std::optional<std::uint64_t> startGranule;
  // The offset of the page on which the last header packet ends.
  std::uint64_t lastHeaderPage = 0;

  HeaderStep TakeHeader(std::span<const BYTE> packet, std::uint8_t pageFlags);
  bool Whole() const;
  // None when libavformat would make a media type that the platform's builders do not.
  std::optional<StreamLayout> MediaType() const;
  TimeBase Base() const;
  // The time stamp of a granule position in the stream's time base, as the codec reads it.
  std::optional<std::int64_t> StampOf(std::uint64_t granule) const;
};

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_LOGICAL_STREAM_H_
