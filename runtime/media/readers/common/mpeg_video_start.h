// Tells MPEG-2 video from MPEG-1 video by the first bytes of the stream itself, whatever code
// its container gives it: an MPEG-2 sequence header is followed by a sequence extension, which
// MPEG-1 does not have.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_MPEG_VIDEO_START_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_MPEG_VIDEO_START_H_

#include <cstddef>
#include <span>

#include "platform/media_api.h"

namespace mediaplatform {

// Returns whether the bytes begin with a sequence header (00 00 01 B3) whose next start code is
// a sequence extension (00 00 01 B5, extension ID 1 in the high four bits of the next byte).
// The header's fixed fields take 8 bytes after its start code; its quantiser matrices hold no
// zero byte, so the first 00 00 01 after the fields is the next start code.
inline bool StartsMpeg2VideoSequence(std::span<const BYTE> bytes) {
  constexpr BYTE kSequenceHeader = 0xB3;
  constexpr BYTE kExtension = 0xB5;
  constexpr BYTE kSequenceExtensionId = 1;
  constexpr std::size_t kStartCodeSize = 4;
  constexpr std::size_t kHeaderFieldsSize = 8;
  const auto startCodeAt = [&](std::size_t at) {
    return at + kStartCodeSize <= bytes.size() && bytes[at] == 0 && bytes[at + 1] == 0 &&
           bytes[at + 2] == 1;
  };
  if (!startCodeAt(0) || bytes[3] != kSequenceHeader) return false;
  for (std::size_t at = kStartCodeSize + kHeaderFieldsSize; at + kStartCodeSize < bytes.size();
       ++at) {
    if (startCodeAt(at))
      return bytes[at + 3] == kExtension && (bytes[at + 4] >> 4) == kSequenceExtensionId;
  }
  return false;
}

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_MPEG_VIDEO_START_H_
