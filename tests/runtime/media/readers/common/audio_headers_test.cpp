// Checks the two headers that several audio readers share: the ID3v2 tag's stated size and
// FLAC's STREAMINFO fields.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/media/readers/common/flac_stream_info.h"
#include "runtime/media/readers/common/id3v2_tag.h"

namespace tarvelo::test {
namespace {

using mediaplatform::FlacStreamInfo;
using mediaplatform::Id3v2TagSize;
using mediaplatform::ReadFlacStreamInfo;

// The ID3v2 rows give the first bytes of a file and the whole tag's size expected from them, or
// none where the header is not valid. The FLAC test builds one STREAMINFO body by hand and checks
// each field unpacked from it, then that a body cut too short gives nothing.
struct Id3Case {
  const char* name;
  std::vector<BYTE> lead;
  std::optional<std::uint64_t> size;
};

class Id3v2Header : public testing::TestWithParam<Id3Case> {};

TEST_P(Id3v2Header, StatesTheTagSize) { EXPECT_EQ(Id3v2TagSize(GetParam().lead), GetParam().size); }

// The expected size counts the 10-byte header as well as the stated size. In WithFooter the size
// bytes 0, 0, 1, 0 give 128, and flag 0x10 adds a 10-byte footer, 148 in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, Id3v2Header,
    testing::Values(
        Id3Case{"Empty", {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0}, 10},
        // 0x01 0x7F 0x7F 0x7F is 2^21 + 2^21 - 1 = 4 MiB - 1 by 7 bits a byte.
        Id3Case{"Large", {'I', 'D', '3', 3, 0, 0, 0x01, 0x7F, 0x7F, 0x7F}, 10 + 0x3FFFFF},
        Id3Case{"WithFooter", {'I', 'D', '3', 4, 0, 0x10, 0, 0, 0x01, 0x00}, 10 + 128 + 10},
        Id3Case{"SizeByteOver7Bits", {'I', 'D', '3', 4, 0, 0, 0, 0, 0x80, 0}, std::nullopt},
        Id3Case{"VersionFF", {'I', 'D', '3', 0xFF, 0, 0, 0, 0, 0, 0}, std::nullopt},
        Id3Case{"RevisionFF", {'I', 'D', '3', 4, 0xFF, 0, 0, 0, 0, 0}, std::nullopt},
        Id3Case{"NotATag", {'I', 'D', '4', 4, 0, 0, 0, 0, 0, 0}, std::nullopt},
        Id3Case{"Short", {'I', 'D', '3', 4, 0, 0, 0, 0, 0}, std::nullopt}),
    [](const testing::TestParamInfo<Id3Case>& info) { return info.param.name; });

TEST(FlacStreamInfo, ReadsEveryPackedField) {
  // 4096/4096 blocks, frames 14..8192 bytes, 44100 Hz, 2 channels, 16 bits, 441000 samples.
  std::array<BYTE, mediaplatform::kFlacStreamInfoSize> body{};
  // From the eleventh byte the fields share bytes: 0x0AC44 is the 20-bit rate, then come 3 bits of
  // channels less one (1), 5 bits of sample size less one (15) and 36 bits of samples (0x6BAA8).
  const std::array<BYTE, 18> fields = {0x10, 0x00, 0x10, 0x00, 0x00, 0x00, 0x0E, 0x00, 0x20,
                                       0x00, 0x0A, 0xC4, 0x42, 0xF0, 0x00, 0x06, 0xBA, 0xA8};
  // The bytes after these 18 stay zero from the initializer.
  std::copy(fields.begin(), fields.end(), body.begin());
  const std::optional<FlacStreamInfo> info = ReadFlacStreamInfo(body);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->min_block_size, 4096);
  EXPECT_EQ(info->max_block_size, 4096);
  EXPECT_EQ(info->min_frame_size, 14u);
  EXPECT_EQ(info->max_frame_size, 8192u);
  EXPECT_EQ(info->sample_rate, 44100u);
  EXPECT_EQ(info->channels, 2u);
  EXPECT_EQ(info->bits_per_sample, 16u);
  EXPECT_EQ(info->total_samples, 441000u);
  // One byte less than the packed fields take.
  EXPECT_FALSE(ReadFlacStreamInfo(std::span(body).first(17)));
}

}  // namespace
}  // namespace tarvelo::test
