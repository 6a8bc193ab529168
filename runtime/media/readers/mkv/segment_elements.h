// Finds the EBML header's document type and the Segment's Info and Tracks elements, wherever the
// Segment puts them, as libavformat finds them.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_MKV_SEGMENT_ELEMENTS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_MKV_SEGMENT_ELEMENTS_H_

#include <optional>

#include "runtime/media/readers/common/element.h"
#include "runtime/media/readers/common/element_reader.h"

namespace mediaplatform::mkv {

struct SegmentElements {
  Element info;
  Element tracks;
};

// Checks that the file starts with an EBML header that libavformat reads, of a Matroska or WebM
// document, and walks the Segment after it to its first Cluster, then follows its SeekHeads
// to the Info or Tracks that the walk did not meet; none when either is not found whole, or
// when the Segment's elements are damaged or are not what libavformat reads alike.
std::optional<SegmentElements> FindSegmentElements(ElementReader& reader);

}  // namespace mediaplatform::mkv

#endif  // TARVELO_RUNTIME_MEDIA_READERS_MKV_SEGMENT_ELEMENTS_H_
