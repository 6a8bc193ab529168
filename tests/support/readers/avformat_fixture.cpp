// Paths and descriptor counts for the libavformat reader's tests.
#include "tests/support/readers/avformat_fixture.h"

#include <filesystem>
#include <iterator>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "runtime/media/readers/common/file_byte_source.h"

namespace tarvelo::test {

std::string FixturePath(const std::string& name) {
  return std::string(TARVELO_AVFORMAT_DATA_DIR) + "/" + name;
}

namespace {

// Returns how many file descriptors the process has open; the listing's own is among them, in
// every count alike.
int OpenDescriptorCount() {
  const std::filesystem::directory_iterator entries("/proc/self/fd");
  return static_cast<int>(std::distance(begin(entries), end(entries)));
}

}  // namespace

HRESULT ReadDescriptorCleanly(int descriptor, mediaplatform::ContainerLayout& layout) {
  testing::internal::CaptureStderr();  // opens a file of its own, so it comes first
  const int openBefore = OpenDescriptorCount();
  const HRESULT hr = MediaplatformReadAvformatLayout(descriptor, &layout);
  EXPECT_EQ(OpenDescriptorCount(), openBefore) << "reading opened a file and left it open";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "reading printed";
  return hr;
}

HRESULT ReadLayoutCleanly(const std::string& path, mediaplatform::ContainerLayout& layout) {
  SCOPED_TRACE(path);
  mediaplatform::FileByteSource file;
  if (const HRESULT hr = file.Open(path); FAILED(hr)) return hr;
  return ReadDescriptorCleanly(file.Descriptor(), layout);
}

}  // namespace tarvelo::test
