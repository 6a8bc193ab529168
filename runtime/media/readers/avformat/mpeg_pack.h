// Tells an MPEG-2 program stream from an MPEG-1 system stream by its first pack header, and
// reads the rate that it states.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_MPEG_PACK_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_MPEG_PACK_H_

#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"

extern "C" {
#include <libavformat/avio.h>
}

namespace mediaplatform::avformat {

// Returns whether the first pack header in the bytes has the MPEG-2 layout (its first byte
// after the start code begins with the bits 01); false for the MPEG-1 layout (0010) and when
// the bytes hold no pack header.
bool IsMpeg2Pack(std::span<const BYTE> head);

// Returns the bytes per second that the first pack header in the bytes states as its mux rate,
// in either layout; none when the bytes hold no whole pack header or it states a rate of 0.
std::optional<std::int64_t> PackBytesPerSecond(std::span<const BYTE> head);

// Reads the first bytes of the file again and tells whether its first pack is an MPEG-2 one.
bool StartsWithMpeg2Pack(AVIOContext& io);

// Reads the first bytes of the file again and returns the mux rate of its first pack header,
// as PackBytesPerSecond does.
std::optional<std::int64_t> FirstPackBytesPerSecond(AVIOContext& io);

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_MPEG_PACK_H_
