// Reads an AIFF or AIFF-C common chunk.
#include "runtime/media/readers/iff/aiff_common_chunk.h"

#include <algorithm>
#include <array>
#include <limits>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/fourcc.h"

namespace mediaplatform::iff {
namespace {

// The 80-bit extended rate: a biased exponent, and a 64-bit mantissa whose point lies after
// its first bit.
constexpr int kExponentBias = 16383;
constexpr int kMantissaPoint = 63;
// IMA ADPCM as QuickTime blocks it: 34 bytes a channel make 64 sample frames.
constexpr std::int64_t kImaBlockPerChannel = 34;
constexpr std::int64_t kImaBlockDuration = 64;
constexpr std::int64_t kGsmBlockAlign = 33;
constexpr std::int64_t kGsmBlockDuration = 160;

// A compression type that this reader describes; the types of NONE and twos are PCM whose
// size the sample size gives.
struct Compression {
  std::uint32_t code;
  std::optional<SampleCoding> coding;  // none for PCM sized by the sample size
};

constexpr std::array kCompressions = {
    Compression{Fourcc("NONE"), std::nullopt},
    Compression{Fourcc("twos"), std::nullopt},
    Compression{Fourcc("sowt"), SampleCoding::kSigned16Little},
    Compression{Fourcc("fl32"), SampleCoding::kFloat32Big},
    Compression{Fourcc("fl64"), SampleCoding::kFloat64Big},
    Compression{Fourcc("alaw"), SampleCoding::kAlaw},
    Compression{Fourcc("ulaw"), SampleCoding::kMulaw},
    Compression{Fourcc("raw "), SampleCoding::kUnsigned8},
    Compression{Fourcc("in24"), SampleCoding::kSigned24Big},
    Compression{Fourcc("in32"), SampleCoding::kSigned32Big},
    Compression{Fourcc("ima4"), SampleCoding::kImaAdpcmQuickTime},
    Compression{Fourcc("GSM "), SampleCoding::kGsm},
};

// Returns a code with its letters in capitals: libavformat matches compression types so.
std::uint32_t Capitals(std::uint32_t code) {
  std::uint32_t capitals = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t character = (code >> shift) & 0xFF;
    if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
    capitals |= character << shift;
  }
  return capitals;
}

// Returns the rate in whole samples per second as libavformat rounds it (halves up); none for
// a rate that it refuses, and for one past 31 bits, which it would cut.
std::optional<std::int64_t> ExtendedRate(std::uint16_t exponentField, std::uint64_t mantissa) {
  const int exponent = int{exponentField} - kExponentBias - kMantissaPoint;
  // Past 2^63 samples a second no rate is whole in 31 bits; below 2^-63 none is 1.
  if (exponent < -kMantissaPoint || exponent >= 0) return std::nullopt;
  const int shift = -exponent;
  // As libavformat adds the half in 64 bits, which wraps for the largest mantissas.
  const std::uint64_t rate = (mantissa + (std::uint64_t{1} << (shift - 1))) >> shift;
  if (rate == 0 || rate > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  return static_cast<std::int64_t>(rate);
}

// Returns the PCM coding of samples of a size, as libavformat chooses it for AIFF.
std::optional<SampleCoding> PcmOfSize(std::uint16_t bits) {
  if (bits <= 8) return SampleCoding::kSigned8;
  if (bits <= 16) return SampleCoding::kSigned16Big;
  if (bits <= 24) return SampleCoding::kSigned24Big;
  if (bits <= 32) return SampleCoding::kSigned32Big;
  return std::nullopt;
}

// Returns rate * bits / duration rounded to nearest, as libavformat rescales it.
std::int64_t RoundedRatio(std::int64_t rate, std::int64_t bits, std::int64_t duration) {
  const auto product = CheckedMultiply<std::int64_t>(rate, bits);
  if (!product) return 0;
  return (*product + duration / 2) / duration;
}

}  // namespace

std::optional<AiffSound> ReadCommonChunk(std::span<const BYTE> body, bool compressed) {
  if (body.size() < kCommonFieldsSize) return std::nullopt;
  ByteCursor fields(body);
  AiffSound sound;
  sound.channels = fields.Be16();
  sound.sampleFrames = fields.Be32();
  const std::uint16_t sampleSize = fields.Be16();
  const std::uint16_t exponent = fields.Be16();
  const std::uint64_t mantissa = fields.Be64();
  const std::optional<std::int64_t> rate = ExtendedRate(exponent, mantissa);
  // No channels leaves the blocks without a size.
  if (!fields.Ok() || !rate || sound.channels == 0) return std::nullopt;
  sound.sampleRate = *rate;

  std::optional<SampleCoding> named;
  if (compressed && body.size() >= kCompressedCommonSize) {
    const std::uint32_t code = Capitals(fields.Code());
    const auto* known = std::ranges::find_if(
        kCompressions, [&](const Compression& c) { return Capitals(c.code) == code; });
    if (known == kCompressions.end()) return std::nullopt;
    named = known->coding;
  }
  sound.blockDuration = 1;
  if (!named) {
    const std::optional<SampleCoding> pcm = PcmOfSize(sampleSize);
    if (!pcm) return std::nullopt;
    sound.coding = *pcm;
    sound.bitsPerSample = BitsPerSampleOf(*pcm);
  } else {
    sound.coding = *named;
    sound.bitsPerSample = sampleSize;
    if (*named == SampleCoding::kImaAdpcmQuickTime) {
      sound.blockAlign = kImaBlockPerChannel * sound.channels;
      sound.blockDuration = kImaBlockDuration;
    } else if (*named == SampleCoding::kGsm) {
      sound.blockAlign = kGsmBlockAlign;
      sound.blockDuration = kGsmBlockDuration;
    }
  }
  if (sound.blockAlign == 0) sound.blockAlign = BitsPerSampleOf(sound.coding) * sound.channels / 8;
  if (sound.blockAlign <= 0) return std::nullopt;
  sound.bytesPerSecond =
      RoundedRatio(sound.sampleRate, sound.blockAlign * 8, sound.blockDuration) / 8;
  return sound;
}

}  // namespace mediaplatform::iff
