// Reads the syntax elements of a raw data block of silence bit by bit, in the order of
// libavformat's decoder, passing the fill and data stream elements by the lengths they state.
#include "runtime/media/readers/adts/first_frame.h"

#include <cstddef>
#include <cstdint>

namespace mediaplatform::adts {
namespace {

enum ElementType : std::uint32_t {
  kSingleChannel = 0,
  kChannelPair = 1,
  kLowFrequency = 3,
  kDataStream = 4,
  kFill = 6,
  kEnd = 7,
};
constexpr int kMonoConfiguration = 1;
constexpr int kStereoConfiguration = 2;
constexpr std::uint32_t kEightShortWindows = 2;
constexpr std::uint32_t kReservedMidSide = 3;
constexpr std::uint32_t kEscapedCount = 15;         // a fill element's count that reads on
constexpr std::uint32_t kEscapedStreamCount = 255;  // a data stream element's likewise
// The fill extensions that the decoder reads as more than filler.
constexpr std::uint32_t kDynamicRange = 11;
constexpr std::uint32_t kReplication = 13;
constexpr std::uint32_t kReplicationWithCrc = 14;

// Reads bits from the most significant of each byte on; a read past the end gives 0 and leaves
// the reader failed.
class BitReader {
 public:
  BitReader(std::span<const BYTE> bytes, std::size_t firstByte)
      : bytes_(bytes), at_(firstByte * 8) {}
  bool Ok() const { return ok_; }
  std::uint32_t Bits(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 1 | Bit();
    return value;
  }
  void Skip(std::size_t count) {
    if (!ok_ || count > bytes_.size() * 8 - at_) ok_ = false;
    if (ok_) at_ += count;
  }
  void Align() { Skip((8 - at_ % 8) % 8); }

 private:
  std::uint32_t Bit() {
    if (!ok_ || at_ >= bytes_.size() * 8) {
      ok_ = false;
      return 0;
    }
    const std::uint32_t bit = bytes_[at_ / 8] >> (7 - at_ % 8) & 1;
    ++at_;
    return bit;
  }

  std::span<const BYTE> bytes_;
  std::size_t at_;
  bool ok_ = true;
};

// The stream's window information, of no scale factor band and no prediction.
bool SilentStreamInfo(BitReader& bits) {
  bits.Skip(1);  // reserved
  const std::uint32_t windows = bits.Bits(2);
  bits.Skip(1);  // the window's shape
  if (windows == kEightShortWindows) {
    const std::uint32_t bands = bits.Bits(4);
    bits.Skip(7);  // the windows' grouping
    return bands == 0;
  }
  const std::uint32_t bands = bits.Bits(6);
  const std::uint32_t prediction = bits.Bits(1);
  return bands == 0 && prediction == 0;
}

// One channel's stream: its gain, its window information unless its pair shares it, and no
// pulse, noise shaping or gain control data.
bool SilentChannelStream(BitReader& bits, bool sharedWindow) {
  bits.Skip(8);  // the global gain
  if (!sharedWindow && !SilentStreamInfo(bits)) return false;
  return bits.Bits(3) == 0;
}

bool SilentChannelPair(BitReader& bits) {
  const bool sharedWindow = bits.Bits(1) != 0;
  if (sharedWindow && (!SilentStreamInfo(bits) || bits.Bits(2) == kReservedMidSide)) return false;
  return SilentChannelStream(bits, sharedWindow) && SilentChannelStream(bits, sharedWindow);
}

// A fill element whose count the element's tag field began; false for one that carries more
// than filler.
bool PlainFill(BitReader& bits, std::uint32_t count) {
  if (count == kEscapedCount) count += bits.Bits(8) - 1;
  if (count == 0) return true;
  const std::uint32_t extension = bits.Bits(4);
  bits.Skip(std::size_t{count} * 8 - 4);
  return extension != kDynamicRange && extension != kReplication &&
         extension != kReplicationWithCrc;
}

void SkipDataStream(BitReader& bits) {
  const bool aligned = bits.Bits(1) != 0;
  std::uint32_t count = bits.Bits(8);
  if (count == kEscapedStreamCount) count += bits.Bits(8);
  if (aligned) bits.Align();
  bits.Skip(std::size_t{count} * 8);
}

}  // namespace

bool StatesTheHeadersStream(const AdtsHeader& header, std::span<const BYTE> frame) {
  BitReader bits(frame, header.protectionAbsent ? kAdtsHeaderSize : kAdtsHeaderSize + kAdtsCrcSize);
  bool channelSeen = false;
  for (;;) {
    const std::uint32_t type = bits.Bits(3);
    if (type == kEnd) return bits.Ok() && channelSeen;
    const std::uint32_t tag = bits.Bits(4);
    bool sound = false;
    switch (type) {
      case kSingleChannel:
      case kLowFrequency:
        sound = !(type == kSingleChannel && !channelSeen &&
                  header.channelConfiguration == kStereoConfiguration) &&
                SilentChannelStream(bits, false);
        channelSeen = true;
        break;
      case kChannelPair:
        sound = !(!channelSeen && header.channelConfiguration == kMonoConfiguration) &&
                SilentChannelPair(bits);
        channelSeen = true;
        break;
      case kDataStream:
        SkipDataStream(bits);
        sound = true;
        break;
      case kFill:
        sound = PlainFill(bits, tag);
        break;
      default:  // a coupling or program config element
        return false;
    }
    if (!sound || !bits.Ok()) return false;
  }
}

}  // namespace mediaplatform::adts
