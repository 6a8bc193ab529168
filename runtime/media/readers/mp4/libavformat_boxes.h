// What libavformat's reader of ISO media files does with the boxes it meets, for the boxes
// that this reader does not read itself: libavformat parses the types of its table wherever it
// walks, and skips or keeps as metadata all others.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MP4_LIBAVFORMAT_BOXES_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MP4_LIBAVFORMAT_BOXES_H_

#include <cstdint>

namespace mediaplatform::mp4 {

// Whether libavformat parses a box of this type wherever it meets one.
bool LibavformatParses(std::uint32_t type);

// Whether libavformat's parse of a box of this type, met below a track or the movie, changes
// nothing that a layout holds: the sample tables, the edit list, colour and picture side data,
// chapter names.
bool ChangesNoLayout(std::uint32_t type);

// Whether a box only holds other boxes that libavformat walks (user data, metadata, edits), and
// carries no stream facts itself.
bool IsPassiveContainer(std::uint32_t type);

}  // namespace mediaplatform::mp4

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MP4_LIBAVFORMAT_BOXES_H_
