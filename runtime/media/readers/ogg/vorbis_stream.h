// A Vorbis stream's three header packets (identification, comment, setup): the facts of its
// media type, the headers as libavformat hands them on, and the block sizes of its modes, which
// time the packets of its first page.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_VORBIS_STREAM_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_VORBIS_STREAM_H_

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/ogg/codec_stream.h"

namespace mediaplatform::ogg {

class VorbisStream {
 public:
  HeaderStep TakeHeader(std::span<const BYTE> packet);
  // Whether the three headers were read.
  bool Whole() const { return !codecData_.empty(); }
  StreamLayout MediaType() const;
  TimeBase Base() const { return {1, rate_}; }

  // The samples that the packets of a stream's first data page decode to, each but the first
  // after the one before it, as libavformat times them to find the stream's start; none for a
  // packet that is not an audio packet of a known mode.
  std::optional<std::int64_t> PageSamples(std::span<const std::span<const BYTE>> packets) const;

 private:
  bool ReadIdentification(std::span<const BYTE> packet);
  bool ReadSetup(std::span<const BYTE> packet);

  std::array<std::vector<BYTE>, 3> headers_;
  std::array<bool, 3> seen_{};
  std::uint8_t channels_ = 0;
  std::int64_t rate_ = 0;
  std::uint32_t bitRate_ = 0;
  std::array<std::uint32_t, 2> blockSizes_{};
  std::vector<bool> modeLongBlocks_;
  std::uint8_t modeMask_ = 0;
  std::uint8_t previousMask_ = 0;
  std::vector<BYTE> codecData_;
};

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_VORBIS_STREAM_H_
