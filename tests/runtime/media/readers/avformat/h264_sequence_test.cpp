// Reads the picture size and the timing of an H.264 sequence parameter set from a codec's
// private data in either of its forms.
#include "runtime/media/readers/avformat/h264_sequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace tarvelo::test {
namespace {

using mediaplatform::avformat::ReadH264Sequence;

// A row gives the private data to read and what must come back. Where `found` is false the fields
// after it keep their defaults, since the test returns before comparing them.
struct SequenceCase {
  // Becomes the suffix of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* testName;
  std::vector<BYTE> privateData;
  bool found;
  int width = 0;
  int height = 0;
  bool timingStated = false;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the
// struct's raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.testName; }

// The encoder's parameter set of h264_annexb.h264: Baseline, 4x3 macroblocks, VUI with timing,
// one emulation prevention byte.
const std::vector<BYTE> kEncoderSequence = {0x67, 0x42, 0xC0, 0x0A, 0xDA, 0x11, 0xEC,
                                            0x04, 0x40, 0x00, 0x00, 0x03, 0x00, 0x40,
                                            0x00, 0x00, 0x0F, 0x03, 0xC4, 0x89, 0xA8};
// Baseline, 120x68 macroblocks cropped by 8 rows at the bottom, no VUI.
const std::vector<BYTE> kCroppedSequence = {0x67, 0x42, 0xC0, 0x28, 0xDA,
                                            0x01, 0xE0, 0x08, 0x9F, 0x95};

// Appends to its own copy of the head and only reads the tail, so one sequence constant can serve
// several rows.
std::vector<BYTE> After(std::vector<BYTE> head, const std::vector<BYTE>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class AvformatH264Sequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(AvformatH264Sequence, GivesTheSizeAfterCroppingAndWhetherItStatesTiming) {
  const SequenceCase& c = GetParam();
  const auto sequence = ReadH264Sequence(c.privateData);
  // Ends the test when presence differs from what was expected, so the return below is taken only
  // by rows that expect no sequence.
  ASSERT_EQ(sequence.has_value(), c.found);
  if (!sequence) return;
  EXPECT_EQ(sequence->width, c.width);
  EXPECT_EQ(sequence->height, c.height);
  EXPECT_EQ(sequence->timingStated, c.timingStated);
}

// Macroblocks are 16 pixels wide and high: 4x3 give 64x48, and 120x68 give 1920x1088, which the 8
// cropped rows bring to 1080. The configuration record states its set's length in two bytes, here
// 0x00 and 21. CutShort ends after the level byte, before the variable-length fields that lead to
// the size.
INSTANTIATE_TEST_SUITE_P(
    PrivateData, AvformatH264Sequence,
    testing::Values(SequenceCase{"AnnexB", After({0x00, 0x00, 0x00, 0x01}, kEncoderSequence), true,
                                 64, 48, true},
                    SequenceCase{"AfterAPictureSet",
                                 After({0x00, 0x00, 0x01, 0x68, 0xCE, 0x0F, 0xC8, 0x00, 0x00, 0x01},
                                       kCroppedSequence),
                                 true, 1920, 1080, false},
                    SequenceCase{"ConfigurationRecord",
                                 After({0x01, 0x42, 0xC0, 0x0A, 0xFF, 0xE1, 0x00,
                                        static_cast<BYTE>(kEncoderSequence.size())},
                                       kEncoderSequence),
                                 true, 64, 48, true},
                    SequenceCase{
                        "NoSequenceSet", {0x00, 0x00, 0x01, 0x68, 0xCE, 0x0F, 0xC8}, false},
                    SequenceCase{"CutShort", {0x00, 0x00, 0x01, 0x67, 0x42, 0xC0, 0x0A}, false},
                    SequenceCase{"NothingAtAll", {}, false}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.testName; });

}  // namespace
}  // namespace tarvelo::test
