// The header of a FLAC frame, as libavformat's FLAC parser takes one for the start of a frame
// and reads the stream's channels and rate from it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_FLAC_FRAME_HEADER_H_
#define TARVELO_RUNTIME_MEDIA_READERS_FLAC_FRAME_HEADER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform::flac {

// The bytes that decide whether a frame header is valid: the longest header and the first byte
// of its first subframe.
inline constexpr std::size_t kFrameVerifySize = 17;

struct FrameFacts {
  std::uint32_t channels = 0;
  std::uint32_t sampleRate = 0;  // 0 for a header that leaves the rate to STREAMINFO
  std::uint32_t blockSize = 0;   // the frame's samples per channel
  bool variableBlocks = false;   // whether number counts samples rather than frames
  std::uint64_t number = 0;      // the frame's number, or its first sample's
};

// The facts of the frame header that the bytes start with, or nothing when the parser would not
// take them for one: no sync code, a reserved code or bit, a broken frame or sample number, a
// CRC-8 that does not match, a first subframe of a reserved type, or fewer bytes than the
// header needs.
std::optional<FrameFacts> ReadFrameHeader(std::span<const BYTE> bytes);

}  // namespace mediaplatform::flac

#endif  // TARVELO_RUNTIME_MEDIA_READERS_FLAC_FRAME_HEADER_H_
