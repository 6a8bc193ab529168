// Sets libavutil's single-allocation cap.
#include "runtime/media/readers/avformat/allocation_cap.h"

extern "C" {
#include <libavutil/mem.h>
}

namespace mediaplatform::avformat {

// Applies the cap in a static local's initialiser, so concurrent first callers wait for it.
void CapLibraryAllocations() {
  // The comma yields true because av_max_alloc returns void.
  static const bool capped = (av_max_alloc(kLargestLibraryAllocation), true);
  static_cast<void>(capped);
}

}  // namespace mediaplatform::avformat
