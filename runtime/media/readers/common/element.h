// One element of a container's structure (a RIFF or IFF chunk, an ISO media box, an EBML
// element) as its header places it in the file, and what one step of a walk over such
// elements found.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_COMMON_ELEMENT_H_
#define TARVELO_RUNTIME_MEDIA_READERS_COMMON_ELEMENT_H_

#include <cstdint>

namespace mediaplatform {

struct Element {
  std::uint32_t type = 0;   // its code or ID
  std::uint64_t begin = 0;  // file offset of its header
  std::uint64_t body = 0;   // file offset of the first byte after the header
  std::uint64_t end = 0;    // file offset just past the body its header declares
  int depth = 0;            // 1 for an element at the top of a walk, one more for each parent

  // Returns the declared size of the body.
  std::uint64_t Size() const { return end - body; }
};

// What one step of a walk found.
enum class Step {
  kElement,  // an element that lies inside the walk's bounds
  kOverrun,  // an element whose declared end lies past the bounds; the walk ends after it
  kEnd,      // no room for another header, or a header that ends the list as its format says
  kDamaged,  // a header that is not there or that would pass the read budget; the walk ends
  kTooDeep,  // the children of an element deeper than the format's nesting bound: not walked
};

}  // namespace mediaplatform

#endif  // TARVELO_RUNTIME_MEDIA_READERS_COMMON_ELEMENT_H_
