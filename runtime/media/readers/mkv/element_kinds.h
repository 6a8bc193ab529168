// What the elements that libavformat's Matroska reader parses hold, and the sizes it takes of
// each: the reader checks every header element that libavformat would parse, so that a file
// libavformat reads differently (or rereads from a damaged element on) goes to it.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MKV_ELEMENT_KINDS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MKV_ELEMENT_KINDS_H_

#include <cstdint>
#include <optional>

namespace mediaplatform::mkv {

enum class ElementKind { kMaster, kUnsigned, kFloat, kText, kBinary };

// Returns the kind of an element that libavformat parses in the header elements; none for one
// it skips or does not know.
std::optional<ElementKind> KindOf(std::uint32_t id);

// Whether libavformat takes a body of this size for an element of the kind.
bool SizeFits(ElementKind kind, std::uint64_t size);

}  // namespace mediaplatform::mkv

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MKV_ELEMENT_KINDS_H_
