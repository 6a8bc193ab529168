// Finds the committed media files of the libavformat reader's tests, reads them through the
// library with checks that nothing stays open or is printed, and reads the format blocks.
#ifndef TARVELO_TESTS_AVFORMAT_AVFORMAT_FIXTURE_H_
#define TARVELO_TESTS_AVFORMAT_AVFORMAT_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/media_api.h"
#include "runtime/media/readers/common/container_layout.h"

namespace avformattest {

// Returns the path of a file in tests/data/avformat.
std::string FixturePath(const std::string& name);

// Reads an open descriptor with the library's entry point and returns its status; checks that
// the call left no file open and printed nothing.
HRESULT ReadDescriptorCleanly(int descriptor, mediaplatform::ContainerLayout& layout);

// Opens a file as the platform does and reads it as ReadDescriptorCleanly does; returns the
// status of the open when it fails.
HRESULT ReadLayoutCleanly(const std::string& path, mediaplatform::ContainerLayout& layout);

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

}  // namespace avformattest

#endif  // TARVELO_TESTS_AVFORMAT_AVFORMAT_FIXTURE_H_
