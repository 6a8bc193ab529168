// Where libavformat starts to walk the children of a metadata box (`meta`).
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_METADATA_START_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_METADATA_START_H_

#include <cstdint>
#include <optional>

#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_reader.h"

namespace mediaplatform::mp4 {

// Finds where libavformat starts to walk a metadata box: at its handler box, which follows a
// version and flags in the ISO layout and comes first in QuickTime's; the box's end when it is
// too small for libavformat to look. None when the handler is elsewhere.
std::optional<std::uint64_t> MetadataStart(ElementReader& reader, const Element& meta);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_METADATA_START_H_
