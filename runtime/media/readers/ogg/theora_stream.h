// A Theora stream's three header packets: the identification header (the picture's size and
// shape, the frame rate, the granule shift), the comments and the setup, which libavformat
// hands on each after its 16-bit size.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_THEORA_STREAM_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_THEORA_STREAM_H_

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/ogg/codec_stream.h"

namespace mediaplatform::ogg {

class TheoraStream {
 public:
  HeaderStep TakeHeader(std::span<const BYTE> packet);
  bool Whole() const { return headers_ == 3; }
  // None when the picture's shape does not reduce to a ratio of 32-bit terms.
  std::optional<StreamLayout> MediaType() const;
  TimeBase Base() const { return base_; }
  // The frame number of a granule position: the key frame's number in its high bits, the
  // frames since in the bits below the shift.
  std::optional<std::int64_t> FrameOfGranule(std::uint64_t granule) const;

 private:
  bool ReadIdentification(std::span<const BYTE> packet);

  std::uint32_t version_ = 0;
  std::int64_t width_ = 0;
  std::int64_t height_ = 0;
  std::int64_t pixelX_ = 0;
  std::int64_t pixelY_ = 0;
  TimeBase base_;
  unsigned shift_ = 0;
  int headers_ = 0;
  std::vector<BYTE> codecData_;
};

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_THEORA_STREAM_H_
