// Reads a CAF audio description.
#include "runtime/media/readers/iff/caf_description.h"

#include <bit>
#include <cmath>
#include <limits>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/fourcc.h"

namespace mediaplatform::iff {
namespace {

// The format flags of linear PCM.
constexpr std::uint32_t kFloatFlag = 0x1;
constexpr std::uint32_t kLittleEndianFlag = 0x2;

// Returns the coding of linear PCM of a sample size and flags, as libavformat chooses it:
// integers are signed, in bytes enough for the bits.
std::optional<SampleCoding> LinearPcm(std::int64_t bits, std::uint32_t flags) {
  const bool little = (flags & kLittleEndianFlag) != 0;
  if (flags & kFloatFlag) {
    if (bits == 32) return little ? SampleCoding::kFloat32Little : SampleCoding::kFloat32Big;
    if (bits == 64) return little ? SampleCoding::kFloat64Little : SampleCoding::kFloat64Big;
    return std::nullopt;
  }
  if (bits <= 0) return std::nullopt;
  switch ((bits + 7) / 8) {
    case 1:
      return SampleCoding::kSigned8;
    case 2:
      return little ? SampleCoding::kSigned16Little : SampleCoding::kSigned16Big;
    case 3:
      return little ? SampleCoding::kSigned24Little : SampleCoding::kSigned24Big;
    case 4:
      return little ? SampleCoding::kSigned32Little : SampleCoding::kSigned32Big;
    default:
      return std::nullopt;
  }
}

std::optional<SampleCoding> CodingOf(std::uint32_t format, std::int64_t bits, std::uint32_t flags) {
  if (format == Fourcc("lpcm")) return LinearPcm(bits, flags);
  if (format == Fourcc("alaw")) return SampleCoding::kAlaw;
  if (format == Fourcc("ulaw")) return SampleCoding::kMulaw;
  if (format == Fourcc("alac")) return SampleCoding::kAlac;
  return std::nullopt;
}

}  // namespace

std::optional<CafSound> ReadCafDescription(std::span<const BYTE> body) {
  ByteCursor fields(body);
  const double rate = std::bit_cast<double>(fields.Be64());
  const std::uint32_t format = fields.Code();
  const std::uint32_t flags = fields.Be32();
  CafSound sound;
  sound.bytesPerPacket = static_cast<std::int32_t>(fields.Be32());
  sound.framesPerPacket = static_cast<std::int32_t>(fields.Be32());
  sound.channels = static_cast<std::int32_t>(fields.Be32());
  sound.bitsPerChannel = static_cast<std::int32_t>(fields.Be32());
  // libavformat keeps the rate as an int, cut toward zero.
  if (!fields.Ok() || !(rate >= 1 && rate <= std::numeric_limits<int>::max()) ||
      sound.bytesPerPacket < 0 || sound.framesPerPacket <= 0 || sound.channels <= 0)
    return std::nullopt;
  sound.sampleRate = static_cast<std::int64_t>(rate);
  const std::optional<SampleCoding> coding = CodingOf(format, sound.bitsPerChannel, flags);
  // ALAC's packets vary in size, which its packet table gives; the others' are constant.
  if (!coding || (*coding == SampleCoding::kAlac) != (sound.bytesPerPacket == 0))
    return std::nullopt;
  sound.coding = *coding;
  const auto packetBits = CheckedMultiply<std::int64_t>(sound.sampleRate, sound.bytesPerPacket * 8);
  if (!packetBits) return std::nullopt;
  sound.bitRate = *packetBits / sound.framesPerPacket;
  return sound;
}

}  // namespace mediaplatform::iff
