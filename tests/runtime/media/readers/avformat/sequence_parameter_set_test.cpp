// Reads the picture size of an H.264 or HEVC sequence parameter set, and whether an H.264 one
// states its timing, from a codec's private data in either of its forms.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "runtime/media/readers/avformat/h264_sequence.h"
#include "runtime/media/readers/avformat/hevc_sequence.h"
#include "tests/support/readers/byte_writer.h"

namespace tarvelo::test {
namespace {

using mediaplatform::avformat::ReadH264Sequence;
using mediaplatform::avformat::ReadHevcSequence;

// Each row of one table pairs a codec's private data with the result expected of it. Read picks
// the H.264 or HEVC reader by the row's codec and brings either answer into one shape, so a single
// test body serves both codecs. The byte arrays are bare parameter sets, and the rows wrap them in
// start codes or in a configuration record. Rows without a readable sequence set expect an empty
// result, not a size of zero.
enum class Codec { kH264, kHevc };

// Rows that expect nothing stop at found: the test returns before it compares the defaults that
// follow.
struct SequenceCase {
  const char* testName;
  Codec codec;
  std::vector<BYTE> privateData;
  bool found;
  int width = 0;
  int height = 0;
  bool timingStated = false;  // H.264's alone
};

struct ReadSequence {
  int width;
  int height;
  bool timingStated;
};

// An empty result passes through unchanged, which lets the test tell a refusal from a sequence
// with odd values.
std::optional<ReadSequence> Read(const SequenceCase& c) {
  if (c.codec == Codec::kHevc) {
    const auto sequence = ReadHevcSequence(c.privateData);
    if (!sequence) return std::nullopt;
    // Timing is fixed at false for HEVC, so an HEVC row has to leave timingStated at its default
    // to pass.
    return ReadSequence{sequence->width, sequence->height, false};
  }
  const auto sequence = ReadH264Sequence(c.privateData);
  if (!sequence) return std::nullopt;
  return ReadSequence{sequence->width, sequence->height, sequence->timingStated};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SequenceCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.testName; }

// The encoder's parameter set of h264_annexb.h264: Baseline, 4x3 macroblocks, VUI with timing,
// one emulation prevention byte.
const std::vector<BYTE> kEncoderSequence = {0x67, 0x42, 0xC0, 0x0A, 0xDA, 0x11, 0xEC,
                                            0x04, 0x40, 0x00, 0x00, 0x03, 0x00, 0x40,
                                            0x00, 0x00, 0x0F, 0x03, 0xC4, 0x89, 0xA8};
// Baseline, 120x68 macroblocks cropped by 8 rows at the bottom, no VUI.
const std::vector<BYTE> kCroppedSequence = {0x67, 0x42, 0xC0, 0x28, 0xDA,
                                            0x01, 0xE0, 0x08, 0x9F, 0x95};

// An encoder's parameter sets of 160x120, Main profile, one layer, no conformance window.
const std::vector<BYTE> kSmallVideoSet = {0x40, 0x01, 0x0C, 0x01, 0xFF, 0xFF, 0x04, 0x08,
                                          0x00, 0x00, 0x03, 0x00, 0x9E, 0x08, 0x00, 0x00,
                                          0x03, 0x00, 0x00, 0x1E, 0x95, 0x94, 0x09};
// HevcCutShort passes only the first 18 of these 44 bytes, so the array may not become shorter
// than that.
const std::vector<BYTE> kSmallSequence = {
    0x42, 0x01, 0x01, 0x04, 0x08, 0x00, 0x00, 0x03, 0x00, 0x9E, 0x08, 0x00, 0x00, 0x03, 0x00,
    0x00, 0x1E, 0x90, 0x02, 0x84, 0x04, 0x0F, 0x89, 0xCB, 0x2B, 0x2A, 0x52, 0x61, 0x78, 0x0B,
    0x70, 0x20, 0x20, 0x00, 0x40, 0x00, 0x00, 0x03, 0x00, 0x40, 0x00, 0x00, 0x06, 0x42};
// 1920x1088 coded, its conformance window leaving 1080 rows.
const std::vector<BYTE> kFullHdSequence = {
    0x42, 0x01, 0x01, 0x04, 0x08, 0x00, 0x00, 0x03, 0x00, 0x9E, 0x08, 0x00, 0x00, 0x03, 0x00, 0x00,
    0x78, 0x90, 0x00, 0x78, 0x10, 0x02, 0x20, 0xF8, 0x9C, 0xB2, 0xB2, 0xA5, 0x26, 0x17, 0x80, 0xB7,
    0x02, 0x02, 0x00, 0x04, 0x00, 0x00, 0x03, 0x00, 0x04, 0x00, 0x00, 0x03, 0x00, 0x64, 0x20};

// The four-byte form of the start code. Some H.264 rows use the three-byte form 00 00 01, so both
// lengths are covered.
const std::vector<BYTE> kStartCode = {0x00, 0x00, 0x00, 0x01};

// An HEVCDecoderConfigurationRecord: its 22 bytes of fields (version 1, the rest zero here)
// and one array of one sequence parameter set.
std::vector<BYTE> ConfigurationRecord(const std::vector<BYTE>& sequence) {
  std::vector<BYTE> record(22, 0x00);
  record[0] = 0x01;
  // The six bytes between are the count of arrays, the array's type, a 16-bit count of units and a
  // 16-bit length, high byte first. The length's high byte is fixed at zero, so a sequence may
  // have at most 255 bytes; kFullHdSequence has 47.
  return Join(
      {record, {0x01, 0xA1, 0x00, 0x01, 0x00, static_cast<BYTE>(sequence.size())}, sequence});
}

class AvformatSequenceParameterSet : public testing::TestWithParam<SequenceCase> {};

TEST_P(AvformatSequenceParameterSet, GivesTheSizeAfterCroppingAndWhetherItStatesTiming) {
  const SequenceCase& c = GetParam();
  const auto sequence = Read(c);
  // Stops the test when presence differs from the row, so the comparisons below run only with a
  // value on both sides.
  ASSERT_EQ(sequence.has_value(), c.found);
  if (!sequence) return;
  EXPECT_EQ(sequence->width, c.width);
  EXPECT_EQ(sequence->height, c.height);
  EXPECT_EQ(sequence->timingStated, c.timingStated);
}

// Sizes are in pixels after cropping: 4x3 macroblocks of 16 give 64x48, and 120x68 give 1920x1088,
// less 8 rows 1080. The H.264 configuration record ends right after its sequence set, with no
// picture sets counted, and must still be read.
INSTANTIATE_TEST_SUITE_P(
    PrivateData, AvformatSequenceParameterSet,
    testing::Values(
        SequenceCase{"H264AnnexB", Codec::kH264, Join({{0x00, 0x00, 0x00, 0x01}, kEncoderSequence}),
                     true, 64, 48, true},
        SequenceCase{
            "H264AfterAPictureSet", Codec::kH264,
            Join({{0x00, 0x00, 0x01, 0x68, 0xCE, 0x0F, 0xC8, 0x00, 0x00, 0x01}, kCroppedSequence}),
            true, 1920, 1080, false},
        SequenceCase{"H264ConfigurationRecord", Codec::kH264,
                     Join({{0x01, 0x42, 0xC0, 0x0A, 0xFF, 0xE1, 0x00,
                            static_cast<BYTE>(kEncoderSequence.size())},
                           kEncoderSequence}),
                     true, 64, 48, true},
        SequenceCase{
            "H264NoSequenceSet", Codec::kH264, {0x00, 0x00, 0x01, 0x68, 0xCE, 0x0F, 0xC8}, false},
        SequenceCase{
            "H264CutShort", Codec::kH264, {0x00, 0x00, 0x01, 0x67, 0x42, 0xC0, 0x0A}, false},
        SequenceCase{"H264NothingAtAll", Codec::kH264, {}, false},
        SequenceCase{"HevcAnnexBAfterTheVideoSet", Codec::kHevc,
                     Join({kStartCode, kSmallVideoSet, kStartCode, kSmallSequence}), true, 160,
                     120},
        SequenceCase{"HevcConformanceWindow", Codec::kHevc, Join({kStartCode, kFullHdSequence}),
                     true, 1920, 1080},
        SequenceCase{"HevcConfigurationRecord", Codec::kHevc, ConfigurationRecord(kFullHdSequence),
                     true, 1920, 1080},
        SequenceCase{"HevcNoSequenceSet", Codec::kHevc, Join({kStartCode, kSmallVideoSet}), false},
        SequenceCase{"HevcCutShort", Codec::kHevc,
                     Join({kStartCode,
                           std::vector<BYTE>(kSmallSequence.begin(), kSmallSequence.begin() + 18)}),
                     false},
        SequenceCase{"HevcNothingAtAll", Codec::kHevc, {}, false}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.testName; });

}  // namespace
}  // namespace tarvelo::test
