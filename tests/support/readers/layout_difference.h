// Compares what the platform's MP4 reader and the libavformat reader found in the same file.
#ifndef TARVELO_TESTS_SUPPORT_READERS_LAYOUT_DIFFERENCE_H_
#define TARVELO_TESTS_SUPPORT_READERS_LAYOUT_DIFFERENCE_H_

#include <string>

#include "runtime/media/readers/common/container_layout.h"

namespace tarvelo::test {

// Returns libavformat's layout with the fields that it computes from the sample tables set to
// 0, as a reader of the headers leaves them: a video block's bit rate and frame time, an audio
// block's byte rate.
mediaplatform::ContainerLayout WithoutSampleTableFacts(mediaplatform::ContainerLayout layout);

// Describes the first difference between the two layouts (container, stream count, each
// stream's types and format block byte for byte, duration); empty when they are the same.
std::string LayoutDifference(const mediaplatform::ContainerLayout& own,
                             const mediaplatform::ContainerLayout& reference);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_LAYOUT_DIFFERENCE_H_
