// Parses an HEVC sequence parameter set (ITU-T H.265, 7.3.2.2.1 and 7.3.3) up to its
// conformance window.
#include "runtime/media/readers/avformat/hevc_sequence.h"

#include <cstdint>
#include <vector>

#include "runtime/media/readers/avformat/nal_units.h"
#include "runtime/media/readers/common/bit_reader.h"
#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::avformat {
namespace {

constexpr BYTE kSequenceNalType = 33;
constexpr BYTE kConfigurationVersion = 1;
// The configuration record's fields before its arrays of NAL units.
constexpr std::size_t kRecordHeadBytes = 22;
constexpr int kNalHeaderBytes = 2;
// A profile's fields of a layer (space, tier, profile, its compatibility and constraint
// flags), and its level.
constexpr int kProfileBits = 88;
constexpr int kLevelBits = 8;
constexpr std::uint32_t kMostSubLayers = 7;
constexpr std::uint32_t kChroma444 = 3;
// A value past any that a field of a real parameter set holds: a damaged one.
constexpr std::uint32_t kMostSide = 1 << 16;

BYTE NalType(std::span<const BYTE> nal) { return static_cast<BYTE>(nal[0] >> 1 & 0x3F); }

// Finds the first sequence parameter set NAL unit, its header included.
std::span<const BYTE> FindSequenceNal(std::span<const BYTE> data) {
  if (data.size() > kRecordHeadBytes && data[0] == kConfigurationVersion) {
    ByteCursor record(data);
    record.Skip(kRecordHeadBytes);
    const int arrays = record.U8();
    for (int i = 0; i < arrays && record.Ok(); ++i) {
      const BYTE type = record.U8() & 0x3F;
      const int count = record.Be16();
      for (int j = 0; j < count && record.Ok(); ++j) {
        const std::span<const BYTE> nal = record.Take(record.Be16());
        if (type == kSequenceNalType && nal.size() > kNalHeaderBytes) return nal;
      }
    }
    return {};
  }
  return FindAnnexBNal(data, [](std::span<const BYTE> nal) {
    return nal.size() > kNalHeaderBytes && NalType(nal) == kSequenceNalType;
  });
}

// Skips profile_tier_level() of a parameter set whose profile is present.
void SkipProfileTierLevel(BitReader& bits, std::uint32_t subLayers) {
  bits.Skip(kProfileBits + kLevelBits);
  std::vector<bool> profilePresent(subLayers);
  std::vector<bool> levelPresent(subLayers);
  for (std::uint32_t i = 0; i < subLayers; ++i) {
    profilePresent[i] = bits.Read(1) != 0;
    levelPresent[i] = bits.Read(1) != 0;
  }
  if (subLayers > 0) bits.Skip(2 * (8 - subLayers));  // reserved_zero_2bits
  for (std::uint32_t i = 0; i < subLayers; ++i) {
    if (profilePresent[i]) bits.Skip(kProfileBits);
    if (levelPresent[i]) bits.Skip(kLevelBits);
  }
}

std::optional<HevcSequence> ParseSequence(BitReader& bits) {
  bits.Read(4);  // sps_video_parameter_set_id
  const std::uint32_t subLayers = bits.Read(3);
  bits.Read(1);  // sps_temporal_id_nesting_flag
  if (subLayers > kMostSubLayers - 1) return std::nullopt;
  SkipProfileTierLevel(bits, subLayers);
  ReadUe(bits);  // sps_seq_parameter_set_id
  const std::uint32_t chroma = ReadUe(bits);
  const bool separatePlanes = chroma == kChroma444 && bits.Read(1) != 0;
  const std::uint32_t width = ReadUe(bits);
  const std::uint32_t height = ReadUe(bits);
  std::uint32_t window[4] = {};  // left, right, top, bottom
  if (bits.Read(1))
    for (std::uint32_t& offset : window) offset = ReadUe(bits);
  if (bits.Overrun() || chroma > kChroma444 || width == 0 || height == 0 || width > kMostSide ||
      height > kMostSide)
    return std::nullopt;

  // The window counts chroma samples: two luma samples each across in 4:2:0 and 4:2:2, and
  // down in 4:2:0.
  const bool sampledAcross = !separatePlanes && (chroma == 1 || chroma == 2);
  const bool sampledDown = !separatePlanes && chroma == 1;
  const std::int64_t croppedWidth =
      std::int64_t{width} - (sampledAcross ? 2 : 1) * (std::int64_t{window[0]} + window[1]);
  const std::int64_t croppedHeight =
      std::int64_t{height} - (sampledDown ? 2 : 1) * (std::int64_t{window[2]} + window[3]);
  if (croppedWidth <= 0 || croppedHeight <= 0) return std::nullopt;
  return HevcSequence{.width = static_cast<int>(croppedWidth),
                      .height = static_cast<int>(croppedHeight)};
}

}  // namespace

std::optional<HevcSequence> ReadHevcSequence(std::span<const BYTE> privateData) {
  const std::span<const BYTE> nal = FindSequenceNal(privateData);
  if (nal.empty()) return std::nullopt;
  const std::vector<BYTE> payload = NalPayload(nal.subspan(kNalHeaderBytes));
  BitReader bits(payload);
  return ParseSequence(bits);
}

}  // namespace mediaplatform::avformat
