// A RIFF list: a chunk whose body starts with the code of its type, followed by chunks.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_LIST_H_
#define TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_LIST_H_

#include <cstdint>
#include <optional>

#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/riff/chunk_format.h"

namespace mediaplatform::riff {

inline constexpr std::uint64_t kListTypeSize = 4;

// Reads a list's type; none when the list is too small to hold one or it is not there.
std::optional<std::uint32_t> ReadListType(ElementReader& file, const Element& list);

// Makes the walk over the children of a list, after its type, kept within outerEnd.
ChunkWalk ListWalk(ElementReader& file, const ChunkFormat& format, const Element& list,
                   std::uint64_t outerEnd);

}  // namespace mediaplatform::riff

#endif  // TARVELO_RUNTIME_MEDIA_READERS_RIFF_RIFF_LIST_H_
