// The frames of a VBR header's count that a file cut short still holds: a download stopped or
// a copy cut keeps the header that counts the whole stream.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MPA_FRAMES_HELD_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MPA_FRAMES_HELD_H_

#include <cstdint>

#include "runtime/media/readers/mpa/frame_header.h"
#include "runtime/media/readers/mpa/frame_walk.h"
#include "runtime/media/readers/mpa/vbr_header.h"

namespace mediaplatform::mpa {

// The frames that the header in vbrFrame counts, no more than the file holds: where the walk
// met the end of the file inside a frame, the whole frames before it; else no more than the
// bytes present from vbrFrame to the end of the file (presentBytes) hold: the bytes of audio
// present over the header's stated bytes per frame (encoders count the stated bytes from the
// header's frame on), or, where it states no bytes, over the least size of a frame of the
// stream (the walk's first frame without its padding for an Info header, whose stream keeps
// one bit rate; else a frame at the lowest bit rate of its kind).
std::uint32_t FramesHeld(const VbrHeader& vbr, const FrameHeader& vbrFrame, const FrameWalk& walk,
                         std::uint64_t presentBytes);

}  // namespace mediaplatform::mpa

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MPA_FRAMES_HELD_H_
