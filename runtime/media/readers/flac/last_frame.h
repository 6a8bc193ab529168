// The samples that a FLAC file's frames hold, by its last frame: a download stopped or a copy
// cut keeps the STREAMINFO that counts the samples of the whole stream.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_FLAC_LAST_FRAME_H_
#define TARVELO_RUNTIME_MEDIA_READERS_FLAC_LAST_FRAME_H_

#include <cstdint>
#include <optional>

#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/flac_stream_info.h"

namespace mediaplatform::flac {

// The samples of the frames up to the end of the file, by the last frame header in its last
// kLastFrameReach bytes (after framesBegin; fewer where STREAMINFO states its largest frame, as
// encoders do: that frame, the header of one after it and an ID3v1 tag) that states STREAMINFO's
// channels and, if any, its rate, with a block of no more than its largest: the samples before that
// frame (its first sample's number, or its frame number times STREAMINFO's block size), and its own
// where the frame is whole (its CRC-16 checks at an end within the file, at STREAMINFO's least
// frame size or past it: a tag may follow). None where no such header lies there or its samples do
// not fit.
std::optional<std::uint64_t> SamplesToTheEnd(ElementReader& reader, std::uint64_t framesBegin,
                                             const FlacStreamInfo& info);

}  // namespace mediaplatform::flac

#endif  // TARVELO_RUNTIME_MEDIA_READERS_FLAC_LAST_FRAME_H_
