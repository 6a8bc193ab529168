// A Skeleton stream, which describes the file's other streams (fishead, then a fisbone for each)
// and carries no media: libavformat offers it as a data stream, which the graph leaves
// unconnected. Every packet of it is a header to libavformat.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_OGG_SKELETON_STREAM_H_
#define TARVELO_RUNTIME_MEDIA_READERS_OGG_SKELETON_STREAM_H_

#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"
#include "runtime/media/readers/ogg/codec_stream.h"

namespace mediaplatform::ogg {

// What a fisbone states of another stream: the granule position at which it starts.
struct Fisbone {
  std::uint32_t serial = 0;
  std::uint64_t startGranule = 0;
};

class SkeletonStream {
 public:
  HeaderStep TakeHeader(std::span<const BYTE> packet, std::uint8_t pageFlags);
  bool Whole() const { return true; }
  StreamLayout MediaType() const;
  TimeBase Base() const { return {}; }
};

// The fisbone that a Skeleton packet is, if it is one.
std::optional<Fisbone> FisboneOf(std::span<const BYTE> packet);

}  // namespace mediaplatform::ogg

#endif  // TARVELO_RUNTIME_MEDIA_READERS_OGG_SKELETON_STREAM_H_
