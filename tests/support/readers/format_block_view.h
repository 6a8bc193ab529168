// Reads a stream's format block as the structure that its format type names.
#ifndef TARVELO_TESTS_SUPPORT_READERS_FORMAT_BLOCK_VIEW_H_
#define TARVELO_TESTS_SUPPORT_READERS_FORMAT_BLOCK_VIEW_H_

#include <gtest/gtest.h>

#include <cstring>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"

namespace tarvelo::test {

// Returns the stream's format block as a Block; fails the test when the block is shorter.
template <class Block>
Block FormatAs(const mediaplatform::StreamLayout& stream) {
  Block block{};
  EXPECT_GE(stream.format.size(), sizeof(Block));
  if (stream.format.size() >= sizeof(Block))
    std::memcpy(&block, stream.format.data(), sizeof(Block));
  return block;
}

// Returns the bitmap header of a video stream's format block, wherever its format type puts it.
BITMAPINFOHEADER BitmapOf(const mediaplatform::StreamLayout& stream);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_FORMAT_BLOCK_VIEW_H_
