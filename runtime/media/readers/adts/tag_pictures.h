// Whether the ID3v2 tags before an ADTS stream may hold a picture, which libavformat offers as
// a stream of its own whose estimated duration may be longer than the sound's.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_TAG_PICTURES_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_TAG_PICTURES_H_

#include <cstdint>
#include <optional>

#include "runtime/media/readers/common/byte_source.h"

namespace mediaplatform::adts {

// Whether the file's first end bytes hold "PIC", the end of the identifier of every picture
// frame (APIC, or PIC in a version 2.2 tag), which neither unsynchronisation nor compression
// changes: a tag without it holds no picture. None when the bytes cannot be read.
std::optional<bool> MayHoldPicture(ByteSource& file, std::uint64_t end);

}  // namespace mediaplatform::adts

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_TAG_PICTURES_H_
