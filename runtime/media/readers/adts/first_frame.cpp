// Reads the syntax elements of a raw data block bit by bit, in the order of libavformat's
// decoder, passing the fill and data stream elements by the lengths they state.
#include "runtime/media/readers/adts/first_frame.h"

#include <cstddef>
#include <cstdint>

#include "runtime/media/readers/adts/channel_stream.h"
#include "runtime/media/readers/common/bit_reader.h"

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
constexpr std::uint32_t kEscapedCount = 15;         // a fill element's count that reads on
constexpr std::uint32_t kEscapedStreamCount = 255;  // a data stream element's likewise
// The fill extensions that the decoder reads as more than filler.
constexpr std::uint32_t kDynamicRange = 11;
constexpr std::uint32_t kReplication = 13;
constexpr std::uint32_t kReplicationWithCrc = 14;

// A fill element whose count the element's tag field began; false for one that carries more
// than filler.
bool PlainFill(BitReader& bits, std::uint32_t count) {
  if (count == kEscapedCount) count += bits.Read(8) - 1;
  if (count == 0) return true;
  const std::uint32_t extension = bits.Read(4);
  bits.Skip(std::size_t{count} * 8 - 4);
  return extension != kDynamicRange && extension != kReplication &&
         extension != kReplicationWithCrc;
}

void SkipDataStream(BitReader& bits) {
  const bool aligned = bits.Read(1) != 0;
  std::uint32_t count = bits.Read(8);
  if (count == kEscapedStreamCount) count += bits.Read(8);
  if (aligned) bits.Align();
  bits.Skip(std::size_t{count} * 8);
}

}  // namespace

bool StatesTheHeadersStream(const AdtsHeader& header, std::span<const BYTE> frame) {
  const std::size_t headerSize =
      header.protectionAbsent ? kAdtsHeaderSize : kAdtsHeaderSize + kAdtsCrcSize;
  if (frame.size() < headerSize) return false;
  BitReader bits(frame.subspan(headerSize));
  bool channelSeen = false;
  for (;;) {
    const std::uint32_t type = bits.Read(3);
    if (type == kEnd) return !bits.Overrun() && channelSeen;
    const std::uint32_t tag = bits.Read(4);
    bool sound = false;
    switch (type) {
      case kSingleChannel:
      case kLowFrequency:
        sound = !(type == kSingleChannel && !channelSeen &&
                  header.channelConfiguration == kStereoConfiguration) &&
                ReadSingleChannel(bits, header.samplingIndex);
        channelSeen = true;
        break;
      case kChannelPair:
        sound = !(!channelSeen && header.channelConfiguration == kMonoConfiguration) &&
                ReadChannelPair(bits, header.samplingIndex);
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
    if (!sound || bits.Overrun()) return false;
  }
}

}  // namespace mediaplatform::adts
