// Reads Skeleton packets as libavformat's Ogg demultiplexer does.
#include "runtime/media/readers/ogg/skeleton_stream.h"

#include <cstring>
#include <string_view>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/ogg/ogg_page.h"

namespace mediaplatform::ogg {
namespace {

// The names end with their terminating zero, which libavformat compares too.
constexpr std::string_view kHeadName{"fishead", 8};
constexpr std::string_view kBoneName{"fisbone", 8};
constexpr std::size_t kHeadSize = 64;
// Enough for both fields that FisboneOf reads: the later one starts at 36 and takes 8 bytes, so it
// ends at 44.
constexpr std::size_t kBoneSize = 52;
constexpr std::size_t kBoneSerialOffset = 12;
constexpr std::size_t kBoneStartOffset = 36;

// The size is tested first so that memcmp does not read past a short packet.
bool IsNamed(std::span<const BYTE> packet, std::string_view name) {
  return packet.size() >= name.size() && std::memcmp(packet.data(), name.data(), name.size()) == 0;
}

}  // namespace

// Answers kHeader or kRefused but not kData, and stores nothing. What a fisbone says of another
// stream is read separately, by FisboneOf.
HeaderStep SkeletonStream::TakeHeader(std::span<const BYTE> packet, std::uint8_t pageFlags) {
  // Must come before the size test below, which would refuse the empty packet that may close the
  // stream.
  if ((pageFlags & kLastPage) && packet.empty()) return HeaderStep::kHeader;
  if (packet.size() < kHeadName.size()) return HeaderStep::kRefused;
  if (IsNamed(packet, kHeadName)) {
    if (packet.size() < kHeadSize) return HeaderStep::kRefused;
    ByteCursor cursor(packet.subspan(kHeadName.size()));
    const std::uint16_t major = cursor.Le16();
    // A start time of the whole presentation would time the Skeleton stream itself.
    cursor.Skip(2);
    const auto startNumerator = static_cast<std::int64_t>(cursor.Le64());
    const auto startDenominator = static_cast<std::int64_t>(cursor.Le64());
    // Both values are read as signed and must be positive to count as a start time: 5/1000 is
    // refused, while 0/1000 and 5/0 pass.
    if ((major != 3 && major != 4) || (startNumerator > 0 && startDenominator > 0))
      return HeaderStep::kRefused;
    return HeaderStep::kHeader;
  }
  // A fisbone too short for its fields is refused here, where FisboneOf would only return none. A
  // packet of eight bytes or more with some other name still counts as a header.
  if (IsNamed(packet, kBoneName) && packet.size() < kBoneSize) return HeaderStep::kRefused;
  return HeaderStep::kHeader;
}

StreamLayout SkeletonStream::MediaType() const {
  return {.majortype = MEDIATYPE_Text, .subtype = GUID_NULL, .formattype = GUID_NULL, .format = {}};
}

std::optional<Fisbone> FisboneOf(std::span<const BYTE> packet) {
  if (!IsNamed(packet, kBoneName) || packet.size() < kBoneSize) return std::nullopt;
  // Each field gets a cursor of its own, placed by its offset from the packet's start, so the
  // bytes between them need no reading.
  ByteCursor serial(packet.subspan(kBoneSerialOffset));
  ByteCursor start(packet.subspan(kBoneStartOffset));
  return Fisbone{.serial = serial.Le32(), .startGranule = start.Le64()};
}

}  // namespace mediaplatform::ogg
