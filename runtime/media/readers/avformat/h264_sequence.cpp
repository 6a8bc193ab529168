// Parses an H.264 sequence parameter set (ITU-T H.264, 7.3.2.1.1 and E.1.1) up to its timing.
#include "runtime/media/readers/avformat/h264_sequence.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "runtime/media/readers/avformat/nal_units.h"
#include "runtime/media/readers/common/bit_reader.h"
#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::avformat {
namespace {

// Walks a sequence parameter set bit by bit to reach its picture size and the flag that says
// whether timing is stated. ReadH264Sequence finds the first such NAL unit in the private data,
// drops its header byte and hands the payload to ParseSequence. Most fields have no fixed
// position, so even unwanted ones must be read in order for the next to start at the right bit.
// Single reads are not checked for running past the end; the reader's overrun state is tested
// before a result is returned.
constexpr BYTE kSequenceNalType = 7;
constexpr BYTE kNalTypeMask = 0x1F;
constexpr BYTE kConfigurationVersion = 1;
// The profiles whose parameter sets carry the chroma format, bit depths and scaling lists.
constexpr std::array<std::uint32_t, 13> kHighProfiles = {100, 110, 122, 244, 44,  83, 86,
                                                         118, 128, 138, 139, 134, 135};
constexpr std::uint32_t kChroma444 = 3;
constexpr std::uint32_t kExtendedSar = 255;
// A value past any that a field of a real parameter set holds: a damaged one.
constexpr std::uint32_t kMostMacroblocks = 1 << 16;

// A signed code is as long as an unsigned one and differs only in how its number is mapped, so the
// unsigned read passes over it.
void SkipSe(BitReader& bits) { ReadUe(bits); }

void SkipScalingList(BitReader& bits, int size) {
  std::int32_t last = 8;
  std::int32_t next = 8;
  for (int j = 0; j < size && !bits.Overrun(); ++j) {
    // Once next is 0 the list holds no more deltas, and the remaining entries consume no bits.
    if (next != 0) {
      const std::int64_t code = ReadUe(bits);
      // Odd codes are positive and even ones negative or zero: 1, 2, 3, 4 give 1, -1, 2, -2.
      const std::int64_t delta = code % 2 ? (code + 1) / 2 : -(code / 2);
      // The remainder takes the sign of its left side, so 256 is added before the second one to
      // keep next within 0 to 255: last 8 with delta -10 gives 254.
      next = static_cast<std::int32_t>(((last + delta) % 256 + 256) % 256);
    }
    if (next != 0) last = next;
  }
}

// Finds the first sequence parameter set NAL unit, its header byte included.
std::span<const BYTE> FindSequenceNal(std::span<const BYTE> data) {
  // Annex B data begins with a zero byte, so a first byte of 1 marks a configuration record.
  if (data.size() > 5 && data[0] == kConfigurationVersion) {
    ByteCursor record(data);
    record.Skip(5);
    const int sets = record.U8() & 0x1F;
    for (int i = 0; i < sets && record.Ok(); ++i) {
      const std::span<const BYTE> nal = record.Take(record.Be16());
      if (!nal.empty() && (nal[0] & kNalTypeMask) == kSequenceNalType) return nal;
    }
    return {};
  }
  return FindAnnexBNal(
      data, [](std::span<const BYTE> nal) { return (nal[0] & kNalTypeMask) == kSequenceNalType; });
}

std::optional<H264Sequence> ParseSequence(BitReader& bits) {
  const std::uint32_t profile = bits.Read(8);
  bits.Read(16);  // constraint flags and level
  ReadUe(bits);   // seq_parameter_set_id
  // Profiles outside the list don't state a chroma format; 4:2:0 (1) holds for them.
  std::uint32_t chroma = 1;
  bool separatePlanes = false;
  if (std::ranges::find(kHighProfiles, profile) != kHighProfiles.end()) {
    chroma = ReadUe(bits);
    if (chroma == kChroma444) separatePlanes = bits.Read(1) != 0;
    ReadUe(bits);  // bit_depth_luma_minus8
    ReadUe(bits);  // bit_depth_chroma_minus8
    bits.Read(1);  // qpprime_y_zero_transform_bypass_flag
    if (bits.Read(1)) {
      const int lists = chroma == kChroma444 ? 12 : 8;
      for (int i = 0; i < lists; ++i)
        if (bits.Read(1)) SkipScalingList(bits, i < 6 ? 16 : 64);
    }
  }
  ReadUe(bits);  // log2_max_frame_num_minus4
  const std::uint32_t orderType = ReadUe(bits);
  if (orderType == 0) {
    ReadUe(bits);  // log2_max_pic_order_cnt_lsb_minus4
  } else if (orderType == 1) {
    bits.Read(1);  // delta_pic_order_always_zero_flag
    SkipSe(bits);  // offset_for_non_ref_pic
    SkipSe(bits);  // offset_for_top_to_bottom_field
    const std::uint32_t cycle = ReadUe(bits);
    // The count comes from the data, so the overrun test keeps a damaged one from looping billions
    // of times.
    for (std::uint32_t i = 0; i < cycle && !bits.Overrun(); ++i) SkipSe(bits);
  }
  ReadUe(bits);  // max_num_ref_frames
  bits.Read(1);  // gaps_in_frame_num_value_allowed_flag
  const std::uint32_t widthInMacroblocks = ReadUe(bits) + 1;
  const std::uint32_t heightInMapUnits = ReadUe(bits) + 1;
  const std::uint32_t frameMacroblocksOnly = bits.Read(1);
  if (!frameMacroblocksOnly) bits.Read(1);  // mb_adaptive_frame_field_flag
  bits.Read(1);                             // direct_8x8_inference_flag
  std::array<std::uint32_t, 4> crop{};      // left, right, top, bottom
  if (bits.Read(1))
    for (std::uint32_t& side : crop) side = ReadUe(bits);
  H264Sequence sequence;
  if (bits.Read(1)) {  // vui_parameters_present_flag
    if (bits.Read(1) && bits.Read(8) == kExtendedSar) {
      bits.Read(16);
      bits.Read(16);
    }
    if (bits.Read(1)) bits.Read(1);  // overscan
    if (bits.Read(1)) {              // video signal type
      bits.Read(4);
      if (bits.Read(1)) bits.Read(24);
    }
    if (bits.Read(1)) {  // chroma sample locations
      ReadUe(bits);
      ReadUe(bits);
    }
    sequence.timingStated = bits.Read(1) != 0;
  }
  if (bits.Overrun() || widthInMacroblocks > kMostMacroblocks ||
      heightInMapUnits > kMostMacroblocks)
    return std::nullopt;

  // Cropping counts chroma samples, and frame rows twice over when pictures may be fields.
  const std::uint32_t mapUnitRows = 2 - frameMacroblocksOnly;
  const bool noChroma = chroma == 0 || separatePlanes;
  const std::uint32_t cropX = noChroma || chroma == kChroma444 ? 1 : 2;
  const std::uint32_t cropY = (noChroma || chroma != 1 ? 1 : 2) * mapUnitRows;
  const std::int64_t width = std::int64_t{widthInMacroblocks} * 16 -
                             std::int64_t{cropX} * (std::int64_t{crop[0]} + crop[1]);
  // For 1080 rows of 4:2:0, 68 units of frame macroblocks with a bottom crop of 4 give 1088 - 2 *
  // 4; where fields are allowed, 34 units with a crop of 2 give 1088 - 4 * 2.
  const std::int64_t height = std::int64_t{heightInMapUnits} * 16 * mapUnitRows -
                              std::int64_t{cropY} * (std::int64_t{crop[2]} + crop[3]);
  // Crop offsets that take away the whole coded picture leave no size to report.
  if (width <= 0 || height <= 0) return std::nullopt;
  sequence.width = static_cast<int>(width);
  sequence.height = static_cast<int>(height);
  return sequence;
}

}  // namespace

std::optional<H264Sequence> ReadH264Sequence(std::span<const BYTE> privateData) {
  const std::span<const BYTE> nal = FindSequenceNal(privateData);
  if (nal.empty()) return std::nullopt;
  const std::vector<BYTE> payload = NalPayload(nal.subspan(1));
  BitReader bits(payload);
  return ParseSequence(bits);
}

}  // namespace mediaplatform::avformat
