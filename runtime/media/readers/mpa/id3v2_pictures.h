// Whether an ID3v2 tag may hold a picture, from the headers of its frames: libavformat makes an
// attached picture stream of one, whose own duration may come out a few microseconds longer
// than the audio's once rounded through its time base, and the file's with it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MPA_ID3V2_PICTURES_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MPA_ID3V2_PICTURES_H_

#include <cstdint>
#include <span>

#include "platform/media_api.h"
#include "runtime/media/readers/common/element_reader.h"

namespace mediaplatform::mpa {

// Whether the tag at offset, whose header is tag (kId3v2HeaderSize bytes), may hold a picture
// frame (APIC, or PIC in version 2): true when a frame header names one, and wherever the
// headers do not tell (a tag of unsynchronised bytes or with an extended header, a frame past
// the tag's body, more frames than the reader walks). Reads the frames' headers only, never
// their bodies.
bool TagMayHoldPicture(ElementReader& reader, std::uint64_t offset, std::span<const BYTE> tag);

}  // namespace mediaplatform::mpa

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MPA_ID3V2_PICTURES_H_
