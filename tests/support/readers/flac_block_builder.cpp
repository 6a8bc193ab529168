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

Bytes FlacFile(std::initializer_list<Bytes> blocks, const Bytes& frames) {
  return Join({Text("fLaC"), Join(blocks), frames});
}

}  // namespace tarvelo::test
