// Finds the committed media files of the libavformat reader's tests and reads them through the
// library with checks that nothing stays open or is printed.
#ifndef TARVELO_TESTS_SUPPORT_READERS_AVFORMAT_FIXTURE_H_
#define TARVELO_TESTS_SUPPORT_READERS_AVFORMAT_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_source.h"
#include "runtime/media/readers/common/container_layout.h"

namespace tarvelo::test {

// Returns the path of a file in tests/data/avformat.
std::string FixturePath(const std::string& name);

// Reads an open descriptor with the library's entry point and returns its status; checks that
// the call left no file open and printed nothing.
HRESULT ReadDescriptorCleanly(int descriptor, mediaplatform::ContainerLayout& layout);

// Opens a file as the platform does and reads it as ReadDescriptorCleanly does; returns the
// status of the open when it fails.
HRESULT ReadLayoutCleanly(const std::string& path, mediaplatform::ContainerLayout& layout);

}  // namespace tarvelo::test

#endif  // TARVELO_TESTS_SUPPORT_READERS_AVFORMAT_FIXTURE_H_
