// Builds FLAC metadata blocks.
#include "tests/support/readers/flac_block_builder.h"

namespace tarvelo::test {
namespace {

constexpr BYTE kLastBlock = 0x80;
constexpr std::uint32_t kFrontCover = 3;

Bytes Be24(std::uint32_t value) {
  return {static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
}

Bytes Sized(std::string_view text) {
  return Join({Le32(static_cast<std::uint32_t>(text.size())), Text(text)});
}

}  // namespace

Bytes FlacBlockDeclaring(FlacBlockType type, std::uint32_t declaredSize, const Bytes& body,
                         bool last) {
  const auto lead = static_cast<BYTE>(static_cast<BYTE>(type) | (last ? kLastBlock : 0));
  return Join({Bytes{lead}, Be24(declaredSize), body});
}

Bytes FlacBlock(FlacBlockType type, const Bytes& body, bool last) {
  return FlacBlockDeclaring(type, static_cast<std::uint32_t>(body.size()), body, last);
}

Bytes FlacStreamInfo(std::uint32_t rate, std::uint32_t channels, std::uint32_t bits,
                     std::uint64_t totalSamples) {
  // 20 bits of rate, 3 of channels less one, 5 of bits less one, 36 of samples.
  const std::uint64_t packed = std::uint64_t{rate} << 44 | std::uint64_t{channels - 1} << 41 |
                               std::uint64_t{bits - 1} << 36 | (totalSamples & 0xFFFFFFFFFULL);
  return Join({Be16(4096), Be16(4096), Be24(0), Be24(0), Be64(packed), Filler(16)});
}

Bytes FlacComments(std::initializer_list<std::string_view> comments) {
  Bytes body = Join({Sized("builder"), Le32(static_cast<std::uint32_t>(comments.size()))});
  for (std::string_view comment : comments) body = Join({body, Sized(comment)});
  return body;
}

Bytes FlacPicture(std::string_view mimeType, const Bytes& data, std::uint32_t declaredLength) {
  const auto length =
      declaredLength != 0 ? declaredLength : static_cast<std::uint32_t>(data.size());
  return Join({Be32(kFrontCover), Be32(static_cast<std::uint32_t>(mimeType.size())), Text(mimeType),
               Be32(0), Be32(1), Be32(1), Be32(24), Be32(0), Be32(length), data});
}

namespace {

// The CRC of the bytes by a polynomial of width bits (its top bit left out), from 0, most
// significant bit first: FLAC's CRC-8 of a frame header and CRC-16 of a frame.
std::uint32_t Crc(const Bytes& bytes, int width, std::uint32_t polynomial) {
  const std::uint32_t top = 1u << (width - 1);
  const std::uint32_t mask = (top << 1) - 1;
  std::uint32_t crc = 0;
  for (const BYTE byte : bytes) {
    crc ^= std::uint32_t{byte} << (width - 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = ((crc & top) ? (crc << 1) ^ polynomial : crc << 1) & mask;
  }
  return crc;
}

// A frame or sample number coded as UTF-8 extended to 36 bits.
Bytes CodedNumber(std::uint64_t number) {
  if (number < 0x80) return {static_cast<BYTE>(number)};
  int following = 1;
  while (following < 6 && number >= std::uint64_t{1} << (6 * following + 6 - following))
    ++following;
  Bytes coded(static_cast<std::size_t>(following) + 1);
  for (int i = following; i > 0; --i, number >>= 6)
    coded[static_cast<std::size_t>(i)] = static_cast<BYTE>(0x80 | (number & 0x3F));
  coded[0] = static_cast<BYTE>((0xFF00 >> (following + 1)) | number);
  return coded;
}

}  // namespace

Bytes FlacConstantFrame(std::uint64_t number, std::uint16_t blockSize, bool variableBlocks) {
  // The sync code and blocking strategy; a block size in 16 bits after the number (code 7) and
  // the rate 8000 Hz (code 4); one channel of 16 bits (code 4).
  Bytes header = Join({Bytes{0xFF, static_cast<BYTE>(0xF8 | (variableBlocks ? 1 : 0)), 0x74, 0x08},
                       CodedNumber(number), Be16(static_cast<std::uint16_t>(blockSize - 1))});
  header.push_back(static_cast<BYTE>(Crc(header, 8, 0x07)));
  // The CONSTANT subframe's header and its sample.
  const Bytes frame = Join({header, Bytes{0x00}, Be16(0x0100)});
  return Join({frame, Be16(static_cast<std::uint16_t>(Crc(frame, 16, 0x8005)))});
}

Bytes FlacFile(std::initializer_list<Bytes> blocks, const Bytes& frames) {
  return Join({Text("fLaC"), Join(blocks), frames});
}

}  // namespace tarvelo::test
