// The header that an encoder writes in place of the first frame of a layer 3 stream: Xing's
// (or "Info" for constant bit rates, often followed by the LAME tag) or VBRI's, with the
// stream's count of frames and of bytes.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MPA_VBR_HEADER_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MPA_VBR_HEADER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/mpa/frame_header.h"

namespace mediaplatform::mpa {

// The bytes from the first frame's start that hold every field read here.
inline constexpr std::size_t kVbrHeaderReach = 192;

struct VbrHeader {
  std::uint32_t frames = 0;  // 0 when the header does not count them
  std::uint32_t bytes = 0;   // the stream's bytes, 0 when the header does not say
  bool constant = false;     // an "Info" header: a stream of one bit rate
};

// The header in the first frame (bytes from its start, kVbrHeaderReach of them or all up to
// the end of the file; libavformat reads zeros past the end), read as libavformat reads it: it
// checks a stated size against the bytes from just past the frame's header to the end of the
// file (fileBytes). None when the frame holds no such header, or one that counts neither frames
// nor bytes, which libavformat takes for a frame of audio.
std::optional<VbrHeader> ReadVbrHeader(const FrameHeader& frame, std::span<const BYTE> bytes,
                                       std::uint64_t fileBytes);

}  // namespace mediaplatform::mpa

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MPA_VBR_HEADER_H_
