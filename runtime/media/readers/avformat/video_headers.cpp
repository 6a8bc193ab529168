// Reads video streams' picture sizes field by field from their headers.
#include "runtime/media/readers/avformat/video_headers.h"

#include <cstdint>
#include <memory>

#include "runtime/media/readers/common/bit_reader.h"
#include "runtime/media/readers/common/byte_cursor.h"

extern "C" {
#include <libavcodec/dirac.h>
#include <libavutil/mem.h>
}

namespace mediaplatform::avformat {
namespace {

std::optional<PictureSize> SizeOf(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// Whether a DNxHD header begins with one of the prefixes that its decoder knows: the first
// 4:2:2 and 4:4:4 ones, or DNxHR's, which holds the offset of the coded data.
bool IsDnxhdPrefix(std::span<const BYTE> bytes) {
  ByteCursor cursor(bytes);
  const std::uint16_t zero = cursor.Be16();
  const std::uint16_t dataOffset = cursor.Be16();
  const BYTE kind = cursor.U8();
  if (!cursor.Ok() || zero != 0) return false;
  if (dataOffset == 0x0280 && (kind == 1 || kind == 2)) return true;
  return kind == 3 && dataOffset >= 0x0280 && dataOffset <= 0x2170 && dataOffset % 4 == 0;
}

// AV1's variable-length code of up to 32 leading zeros (uvlc()), of which only the length
// matters here.
void SkipUvlc(BitReader& bits) {
  int leadingZeros = 0;
  while (!bits.Overrun() && bits.Read(1) == 0 && leadingZeros < 32) ++leadingZeros;
  bits.Skip(static_cast<std::size_t>(leadingZeros));
}

// sequence_header_obu(), up to max_frame_height_minus_1.
std::optional<PictureSize> ReadAv1SequenceHeader(std::span<const BYTE> payload) {
  BitReader bits(payload);
  bits.Skip(4);  // seq_profile, still_picture
  const bool reducedStillPictureHeader = bits.Read(1);
  if (reducedStillPictureHeader) {
    bits.Skip(5);  // seq_level_idx[0]
  } else {
    bool decoderModelInfoPresent = false;
    int bufferDelayLength = 0;
    if (bits.Read(1)) {                  // timing_info_present_flag
      bits.Skip(64);                     // num_units_in_display_tick, time_scale
      if (bits.Read(1)) SkipUvlc(bits);  // equal_picture_interval: num_ticks_per_picture_minus_1
      decoderModelInfoPresent = bits.Read(1);
      if (decoderModelInfoPresent) {
        bufferDelayLength = static_cast<int>(bits.Read(5)) + 1;
        bits.Skip(32 + 5 + 5);  // num_units_in_decoding_tick, two lengths
      }
    }
    const bool initialDisplayDelayPresent = bits.Read(1);
    const int operatingPoints = static_cast<int>(bits.Read(5)) + 1;
    for (int point = 0; point < operatingPoints && !bits.Overrun(); ++point) {
      bits.Skip(12);                       // operating_point_idc
      if (bits.Read(5) > 7) bits.Skip(1);  // seq_level_idx, seq_tier
      if (decoderModelInfoPresent && bits.Read(1))
        bits.Skip(2 * static_cast<std::size_t>(bufferDelayLength) + 1);  // two delays, low_delay
      if (initialDisplayDelayPresent && bits.Read(1)) bits.Skip(4);
    }
  }
  const int widthBits = static_cast<int>(bits.Read(4)) + 1;
  const int heightBits = static_cast<int>(bits.Read(4)) + 1;
  const std::int64_t width = std::int64_t{bits.Read(widthBits)} + 1;
  const std::int64_t height = std::int64_t{bits.Read(heightBits)} + 1;
  if (bits.Overrun()) return std::nullopt;
  return SizeOf(width, height);
}

// leb128(): at most eight bytes of seven bits each.
std::optional<std::uint64_t> Leb128(ByteCursor& cursor) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) {
    const BYTE byte = cursor.U8();
    if (!cursor.Ok()) return std::nullopt;
    value |= std::uint64_t{byte & 0x7Fu} << (7 * i);
    if (!(byte & 0x80)) return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadDnxhdSize(std::span<const BYTE> bytes) {
  constexpr std::size_t kSizesAt = 0x18;
  constexpr std::size_t kMacroblockRowsAt = 0x16C;
  constexpr BYTE kInterlaced = 0x02;
  if (!IsDnxhdPrefix(bytes)) return std::nullopt;
  ByteCursor cursor(bytes);
  cursor.Skip(5);
  const BYTE frameKind = cursor.U8();
  cursor.Skip(kSizesAt - cursor.Offset());
  const std::uint16_t height = cursor.Be16();
  const std::uint16_t width = cursor.Be16();
  cursor.Skip(kMacroblockRowsAt - cursor.Offset());
  const std::uint16_t macroblockRows = cursor.Be16();
  if (!cursor.Ok()) return std::nullopt;
  // A field's header states the field's rows; its macroblock rows say it codes one of two.
  const bool oneField = (frameKind & kInterlaced) && (height + 15) / 16 == macroblockRows;
  return SizeOf(width, oneField ? 2 * height : height);
}

std::optional<PictureSize> ReadH261Size(std::span<const BYTE> bytes) {
  constexpr std::uint32_t kPictureStartCode = 0x00010;
  BitReader bits(bytes);
  if (bits.Read(20) != kPictureStartCode) return std::nullopt;
  bits.Skip(5 + 3);  // temporal reference; split screen, document camera, freeze release
  const bool cif = bits.Read(1);
  if (bits.Overrun()) return std::nullopt;
  return cif ? PictureSize{352, 288} : PictureSize{176, 144};
}

std::optional<PictureSize> ReadDiracSize(std::span<const BYTE> bytes) {
  constexpr std::uint32_t kParseInfoPrefix = 'B' << 24 | 'B' << 16 | 'C' << 8 | 'D';
  constexpr BYTE kSequenceHeader = 0x00;
  constexpr std::size_t kParseInfoSize = 13;
  ByteCursor cursor(bytes);
  if (cursor.Be32() != kParseInfoPrefix || cursor.U8() != kSequenceHeader) return std::nullopt;
  // The offset of the next parse info ends the sequence header; none (0) lets it run on.
  const std::uint32_t nextAt = cursor.Be32();
  cursor.Skip(kParseInfoSize - cursor.Offset());
  if (nextAt != 0 && nextAt < kParseInfoSize) return std::nullopt;
  const std::span<const BYTE> header =
      nextAt == 0 ? cursor.Rest() : cursor.Take(nextAt - kParseInfoSize);
  if (!cursor.Ok()) return std::nullopt;
  AVDiracSeqHeader* parsed = nullptr;
  if (av_dirac_parse_sequence_header(&parsed, header.data(), header.size(), nullptr) < 0)
    return std::nullopt;
  const std::unique_ptr<AVDiracSeqHeader, decltype(&av_free)> owned(parsed, av_free);
  return SizeOf(owned->width, owned->height);
}

std::optional<PictureSize> ReadAv1Size(std::span<const BYTE> bytes) {
  constexpr BYTE kConfigurationMarker = 0x80;  // an OBU header's forbidden bit
  constexpr std::size_t kConfigurationSize = 4;
  constexpr int kSequenceHeaderObu = 1;
  ByteCursor cursor(bytes);
  if (!bytes.empty() && bytes.front() & kConfigurationMarker) cursor.Skip(kConfigurationSize);
  while (cursor.Has(1)) {
    const BYTE header = cursor.U8();
    if (header & 0x80) return std::nullopt;
    const int type = header >> 3 & 0x0F;
    if (header & 0x04) cursor.Skip(1);          // obu_extension_header
    if (!(header & 0x02)) return std::nullopt;  // without its size, its end is unknown
    const auto size = Leb128(cursor);
    if (!size || *size > cursor.Remaining()) return std::nullopt;
    const std::span<const BYTE> payload = cursor.Take(static_cast<std::size_t>(*size));
    if (type == kSequenceHeaderObu) return ReadAv1SequenceHeader(payload);
  }
  return std::nullopt;
}

}  // namespace mediaplatform::avformat
