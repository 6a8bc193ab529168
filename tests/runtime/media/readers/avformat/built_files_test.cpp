// Files built here, a few frames or a few kilobytes each (the long ones sparse, so that they
// take no room): facts that a header or the frames' regular structure states, read without
// decoding and without reading more of the file than they need.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "runtime/media/readers/avformat/avformat_layout.h"
#include "tests/support/files/scratch_folder.h"
#include "tests/support/readers/avformat_fixture.h"
#include "tests/support/readers/byte_writer.h"
#include "tests/support/readers/format_block_view.h"
#include "tests/support/readers/guid_printer.h"

namespace tarvelo::test {
namespace {

using mediaplatform::ContainerLayout;

constexpr double kSecondsTolerance = 0.001;

// Raw DV: frames of DIF blocks of 80 bytes, each frame starting with the header block whose
// DSF bit tells the system (0: 525 lines, 10 sequences; 1: 625 lines, 12), with nothing but
// zeros in its other blocks (no audio, a video source pack of type 0).
struct DvCase {
  const char* testName;
  bool dsf;
  std::size_t frameBytes;
  LONG width;
  LONG height;
  double seconds;  // two frames
};

void PrintTo(const DvCase& c, std::ostream* out) { *out << c.testName; }

Bytes DvFrames(const DvCase& c, int frames) {
  Bytes file;
  for (int i = 0; i < frames; ++i) {
    Bytes frame = Filler(c.frameBytes);
    frame[0] = 0x1F;  // the header section of sequence 0
    frame[1] = 0x07;
    frame[2] = 0x00;
    frame[3] = static_cast<BYTE>(c.dsf ? 0xBF : 0x3F);
    file.insert(file.end(), frame.begin(), frame.end());
  }
  return file;
}

class AvformatBuiltDv : public testing::TestWithParam<DvCase> {};

TEST_P(AvformatBuiltDv, PictureSizeIsTheSystemOfTheDifHeader) {
  const DvCase& c = GetParam();
  const ScratchFolder folder;
  const auto file = folder.Write("frames.dv", DvFrames(c, 2));
  ContainerLayout layout{};
  ASSERT_EQ(ReadLayoutCleanly(file.string(), layout), S_OK);
  EXPECT_EQ(layout.splitterName, u"DV Splitter");
  ASSERT_EQ(layout.streams.size(), 1u);
  EXPECT_EQ(layout.streams[0].majortype, MEDIATYPE_Video);
  const BITMAPINFOHEADER bitmap = BitmapOf(layout.streams[0]);
  EXPECT_EQ(bitmap.biWidth, c.width);
  EXPECT_EQ(bitmap.biHeight, c.height);
  ASSERT_TRUE(layout.duration.has_value());
  EXPECT_NEAR(static_cast<double>(*layout.duration) / 1e7, c.seconds, kSecondsTolerance);
}

INSTANTIATE_TEST_SUITE_P(Systems, AvformatBuiltDv,
                         testing::Values(DvCase{"Lines525", false, 120'000, 720, 480, 2 / 29.97},
                                         DvCase{"Lines625", true, 144'000, 720, 576, 2 / 25.0}),
                         [](const testing::TestParamInfo<DvCase>& info) {
                           return info.param.testName;
                         });

}  // namespace
}  // namespace tarvelo::test
