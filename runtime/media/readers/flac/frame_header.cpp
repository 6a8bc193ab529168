// Reads a FLAC frame header field by field, with the checks of libavformat's FLAC parser.
#include "runtime/media/readers/flac/frame_header.h"

#include <array>

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::flac {
namespace {

constexpr std::uint16_t kSyncMask = 0xFFFE;
constexpr std::uint16_t kSyncCode = 0xFFF8;
// Channel assignments: 1 to 8 independent channels, then three stereo decorrelations.
constexpr std::uint32_t kMaxChannels = 8;
constexpr std::uint32_t kStereoAssignments = 3;
constexpr std::uint32_t kReservedRateCode = 15;
constexpr std::array<std::uint32_t, 12> kRateOfCode = {0,     88200, 176400, 192000, 8000,  16000,
                                                       22050, 24000, 32000,  44100,  48000, 96000};

// The CRC-8 of a header (polynomial x^8 + x^2 + x + 1), computed bit by bit: a header is at most
// 16 bytes.
std::uint8_t Crc8(std::span<const BYTE> bytes) {
  std::uint8_t crc = 0;
  for (BYTE byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<std::uint8_t>((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
  }
  return crc;
}

// Reads the frame or sample number, coded as UTF-8 extended to 36 bits; none when its bytes
// are not such a code, or one of seven bytes, which the parser does not take.
std::optional<std::uint64_t> ReadCodedNumber(ByteCursor& fields) {
  const std::uint8_t lead = fields.U8();
  if ((lead & 0xC0) == 0x80 || lead >= 0xFE) return std::nullopt;
  std::uint64_t number = lead;
  if (lead & 0x80) {
    // The 1 bits after the first count the bytes that follow; the bits after their 0 start the
    // number.
    std::uint8_t mark = 0x40;
    int following = 0;
    for (; lead & mark; mark >>= 1) ++following;
    number = lead & (mark - 1);
    for (int i = 0; i < following; ++i) {
      const std::uint8_t next = fields.U8();
      if ((next & 0xC0) != 0x80) return std::nullopt;
      number = number << 6 | (next & 0x3F);
    }
  }
  if (!fields.Ok()) return std::nullopt;
  return number;
}

// The samples of a block by its code, reading the 8 or 16 bits that codes 6 and 7 leave to the
// header's end.
std::uint32_t BlockSize(std::uint32_t code, ByteCursor& fields) {
  if (code == 1) return 192;
  if (code <= 5) return 576u << (code - 2);
  if (code == 6) return std::uint32_t{fields.U8()} + 1;
  if (code == 7) return std::uint32_t{fields.Be16()} + 1;
  return 256u << (code - 8);
}

// Whether the first subframe's header starts as one of a known type: its zero bit, then
// CONSTANT, VERBATIM, FIXED of order 0 to 4 or LPC.
bool IsSubframeStart(std::uint8_t lead) {
  if (lead & 0x80) return false;
  const std::uint8_t type = (lead >> 1) & 0x3F;
  return type == 0 || type == 1 || (type >= 8 && type <= 12) || type >= 32;
}

}  // namespace

std::optional<FrameFacts> ReadFrameHeader(std::span<const BYTE> bytes) {
  ByteCursor fields(bytes);
  const std::uint16_t sync = fields.Be16();
  const std::uint8_t codes = fields.U8();
  const std::uint8_t layout = fields.U8();
  if (!fields.Ok() || (sync & kSyncMask) != kSyncCode) return std::nullopt;
  const std::uint32_t blockSizeCode = codes >> 4;
  const std::uint32_t rateCode = codes & 0x0F;
  const std::uint32_t assignment = layout >> 4;
  const std::uint32_t sampleSizeCode = (layout >> 1) & 0x07;
  if (blockSizeCode == 0 || rateCode == kReservedRateCode ||
      assignment >= kMaxChannels + kStereoAssignments || sampleSizeCode == 3 ||
      sampleSizeCode == 7 || (layout & 0x01) != 0)
    return std::nullopt;
  const std::optional<std::uint64_t> number = ReadCodedNumber(fields);
  if (!number) return std::nullopt;
  FrameFacts facts{.channels = assignment < kMaxChannels ? assignment + 1 : 2,
                   .sampleRate = 0,
                   .blockSize = BlockSize(blockSizeCode, fields),
                   .variableBlocks = (sync & 1) != 0,
                   .number = *number};
  if (rateCode < kRateOfCode.size()) facts.sampleRate = kRateOfCode[rateCode];
  if (rateCode == 12) facts.sampleRate = std::uint32_t{fields.U8()} * 1000;
  if (rateCode == 13) facts.sampleRate = fields.Be16();
  if (rateCode == 14) facts.sampleRate = std::uint32_t{fields.Be16()} * 10;
  fields.Skip(1);  // the CRC-8, which makes the CRC of the whole header 0
  const std::size_t headerSize = fields.Offset();
  const std::uint8_t subframe = fields.U8();
  if (!fields.Ok() || Crc8(bytes.first(headerSize)) != 0 || !IsSubframeStart(subframe))
    return std::nullopt;
  return facts;
}

}  // namespace mediaplatform::flac
