// Reads the picture size of an HEVC sequence parameter set from a codec's private data in
// either of its forms.
#include "runtime/media/readers/avformat/hevc_sequence.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {
namespace {

using mediaplatform::avformat::ReadHevcSequence;

struct SequenceCase {
  const char* testName;
  std::vector<BYTE> privateData;
  bool found;
  int width = 0;
  int height = 0;
};

void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.testName; }

// An encoder's parameter sets of 160x120, Main profile, one layer, no conformance window.
const std::vector<BYTE> kSmallVideoSet = {0x40, 0x01, 0x0C, 0x01, 0xFF, 0xFF, 0x04, 0x08,
                                          0x00, 0x00, 0x03, 0x00, 0x9E, 0x08, 0x00, 0x00,
                                          0x03, 0x00, 0x00, 0x1E, 0x95, 0x94, 0x09};
const std::vector<BYTE> kSmallSequence = {
    0x42, 0x01, 0x01, 0x04, 0x08, 0x00, 0x00, 0x03, 0x00, 0x9E, 0x08, 0x00, 0x00, 0x03, 0x00,
    0x00, 0x1E, 0x90, 0x02, 0x84, 0x04, 0x0F, 0x89, 0xCB, 0x2B, 0x2A, 0x52, 0x61, 0x78, 0x0B,
    0x70, 0x20, 0x20, 0x00, 0x40, 0x00, 0x00, 0x03, 0x00, 0x40, 0x00, 0x00, 0x06, 0x42};
// 1920x1088 coded, its conformance window leaving 1080 rows.
const std::vector<BYTE> kFullHdSequence = {
    0x42, 0x01, 0x01, 0x04, 0x08, 0x00, 0x00, 0x03, 0x00, 0x9E, 0x08, 0x00, 0x00, 0x03, 0x00, 0x00,
    0x78, 0x90, 0x00, 0x78, 0x10, 0x02, 0x20, 0xF8, 0x9C, 0xB2, 0xB2, 0xA5, 0x26, 0x17, 0x80, 0xB7,
    0x02, 0x02, 0x00, 0x04, 0x00, 0x00, 0x03, 0x00, 0x04, 0x00, 0x00, 0x03, 0x00, 0x64, 0x20};

const std::vector<BYTE> kStartCode = {0x00, 0x00, 0x00, 0x01};

// An HEVCDecoderConfigurationRecord: its 22 bytes of fields (version 1, the rest zero here)
// and one array of one sequence parameter set.
std::vector<BYTE> ConfigurationRecord(const std::vector<BYTE>& sequence) {
  std::vector<BYTE> record(22, 0x00);
  record[0] = 0x01;
  return Join(
      {record, {0x01, 0xA1, 0x00, 0x01, 0x00, static_cast<BYTE>(sequence.size())}, sequence});
}

class AvformatHevcSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(AvformatHevcSequence, GivesTheSizeInsideTheConformanceWindow) {
  const SequenceCase& c = GetParam();
  const auto sequence = ReadHevcSequence(c.privateData);
  ASSERT_EQ(sequence.has_value(), c.found);
  if (!sequence) return;
  EXPECT_EQ(sequence->width, c.width);
  EXPECT_EQ(sequence->height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    PrivateData, AvformatHevcSequence,
    testing::Values(
        SequenceCase{"AnnexBAfterTheVideoSet",
                     Join({kStartCode, kSmallVideoSet, kStartCode, kSmallSequence}), true, 160,
                     120},
        SequenceCase{"ConformanceWindow", Join({kStartCode, kFullHdSequence}), true, 1920, 1080},
        SequenceCase{"ConfigurationRecord", ConfigurationRecord(kFullHdSequence), true, 1920, 1080},
        SequenceCase{"NoSequenceSet", Join({kStartCode, kSmallVideoSet}), false},
        SequenceCase{"CutShort",
                     Join({kStartCode,
                           std::vector<BYTE>(kSmallSequence.begin(), kSmallSequence.begin() + 18)}),
                     false},
        SequenceCase{"NothingAtAll", {}, false}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.testName; });

}  // namespace
}  // namespace tarvelo::test
