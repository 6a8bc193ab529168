// A FLAC stream in Ogg: the mapping's first header packet (0x7F "FLAC", its version, "fLaC" and
// STREAMINFO) and the metadata blocks that follow it, one a packet.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_FLAC_STREAM_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_FLAC_STREAM_H_

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/common/flac_stream_info.h"
#include "runtime/media/readers/ogg/codec_stream.h"

namespace mediaplatform::ogg {

class FlacStream {
 public:
  HeaderStep TakeHeader(std::span<const BYTE> packet);
  // STREAMINFO and the comment block that the mapping requires after it.
  bool Whole() const { return info_.has_value() && headers_ >= 2; }
  // libavformat's reader leaves the channels and the rate to a parser that never sees them, and
  // refuses the file: the media type is STREAMINFO's, as the "FLAC Parser" gives a native
  // file's (no sample size).
  StreamLayout MediaType() const;
  TimeBase Base() const { return {1, info_ ? info_->sample_rate : 1}; }

 private:
  std::optional<FlacStreamInfo> info_;
  std::vector<BYTE> streamInfo_;
  int headers_ = 0;
};

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_FLAC_STREAM_H_
