// Reads audio streams' channel counts and rates field by field from their frame headers.
#include "runtime/media/readers/avformat/audio_headers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/media/readers/common/bit_reader.h"
#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::avformat {
namespace {

// The DTS core's channels by AMODE, for the arrangements that its decoder plays (modes 0 to 9:
// mono to three front and two surround channels).
constexpr std::array<int, 10> kDtsChannels = {1, 2, 2, 2, 2, 3, 3, 4, 4, 5};
// The DTS core's rates by SFREQ; 0 where the code names none.
constexpr std::array<int, 16> kDtsRates = {0,     8000, 16000, 32000, 0,     0,     11025, 22050,
                                           44100, 0,    0,     12000, 24000, 48000, 0,     0};
constexpr std::uint32_t kDtsCoreSync = 0x7FFE8001;
constexpr std::uint32_t kDtsLfeInvalid = 3;

// AC-3's channels by acmod, without the low-frequency one; its rates by fscod.
constexpr std::array<int, 8> kAc3Channels = {2, 1, 2, 3, 3, 4, 4, 5};
constexpr std::array<int, 3> kAc3Rates = {48000, 44100, 32000};
constexpr std::uint16_t kAc3Sync = 0x0B77;
constexpr int kAc3LastBitstreamId = 10;  // above are E-AC-3's frames, laid out otherwise

// The IEC 61937 burst preamble Pa, Pb as its 16-bit words lie in the file, least significant
// byte first, and the data type of AC-3 in Pc.
constexpr std::array<BYTE, 4> kBurstSync = {0x72, 0xF8, 0x1F, 0x4E};
constexpr int kAc3DataType = 1;
constexpr std::size_t kBurstPreambleSize = 8;
// The bytes of an AC-3 frame that hold every field up to lfeon.
constexpr std::size_t kAc3HeaderSize = 8;

std::optional<AudioFacts> ReadAc3FrameFacts(std::span<const BYTE> frame) {
  BitReader bits(frame);
  if (bits.Read(16) != kAc3Sync) return std::nullopt;
  bits.Skip(16);  // crc1
  const std::uint32_t fscod = bits.Read(2);
  bits.Skip(6);  // frmsizecod
  if (bits.Read(5) > kAc3LastBitstreamId) return std::nullopt;
  bits.Skip(3);  // bsmod
  const std::uint32_t acmod = bits.Read(3);
  if ((acmod & 1) && acmod != 1) bits.Skip(2);  // cmixlev
  if (acmod & 4) bits.Skip(2);                  // surmixlev
  if (acmod == 2) bits.Skip(2);                 // dsurmod
  const std::uint32_t lfeon = bits.Read(1);
  if (bits.Overrun() || fscod >= kAc3Rates.size()) return std::nullopt;
  return AudioFacts{kAc3Channels[acmod] + static_cast<int>(lfeon), kAc3Rates[fscod]};
}

}  // namespace

std::optional<AudioFacts> ReadDtsCoreFacts(std::span<const BYTE> bytes) {
  BitReader bits(bytes);
  if ((bits.Read(16) << 16 | bits.Read(16)) != kDtsCoreSync) return std::nullopt;
  bits.Skip(1 + 5 + 1 + 7 + 14);  // frame type, deficit samples, CRC flag, blocks, frame size
  const std::uint32_t amode = bits.Read(6);
  const std::uint32_t sfreq = bits.Read(4);
  bits.Skip(5 + 1 + 1 + 1 + 1 + 1 + 3 + 1 + 1);  // rate, reserved, flags, extension, ASPF
  const std::uint32_t lff = bits.Read(2);
  if (bits.Overrun() || amode >= kDtsChannels.size() || !kDtsRates[sfreq] || lff == kDtsLfeInvalid)
    return std::nullopt;
  return AudioFacts{kDtsChannels[amode] + (lff != 0 ? 1 : 0), kDtsRates[sfreq]};
}

std::optional<AudioFacts> ReadSpdifAc3Facts(std::span<const BYTE> bytes) {
  for (std::size_t at = 0; at + kBurstPreambleSize <= bytes.size(); at += 2) {
    if (!std::equal(kBurstSync.begin(), kBurstSync.end(), bytes.begin() + at)) continue;
    ByteCursor preamble(bytes.subspan(at + kBurstSync.size()));
    const std::uint16_t info = preamble.Le16();
    if ((info & 0x1F) != kAc3DataType) return std::nullopt;
    preamble.Skip(2);  // the payload's length in bits
    // The burst carries the frame as 16-bit words, least significant byte first.
    const std::span<const BYTE> words = preamble.Take(kAc3HeaderSize);
    std::vector<BYTE> frame(words.begin(), words.end());
    for (std::size_t i = 0; i + 1 < frame.size(); i += 2) std::swap(frame[i], frame[i + 1]);
    return ReadAc3FrameFacts(frame);
  }
  return std::nullopt;
}

}  // namespace mediaplatform::avformat
