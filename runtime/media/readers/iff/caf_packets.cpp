// Reads CAF packet tables and ALAC magic cookies.
#include "runtime/media/readers/iff/caf_packets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"

namespace mediaplatform::iff {
namespace {

// The most packets libavformat indexes: its index entries (24 bytes each) must fit 2^31 bytes.
constexpr std::uint64_t kMostPackets = std::numeric_limits<std::int32_t>::max() / 24;
// A packet size in the table: up to four bytes of 7 bits, all but the last with the top bit.
constexpr int kMostSizeBytes = 4;
constexpr BYTE kMoreBytes = 0x80;

// The cookie's preamble (an atom header and `frma` `alac`), ALAC's atom and its configuration.
constexpr std::size_t kAlacPreamble = 12;
constexpr std::size_t kAlacAtom = 36;
constexpr std::size_t kAlacConfiguration = 24;
constexpr std::array<BYTE, 8> kFormatAlac = {'f', 'r', 'm', 'a', 'a', 'l', 'a', 'c'};

// Moves past one packet size; false when the table ends inside it.
bool SkipPacketSize(ByteCursor& table) {
  for (int i = 0; i < kMostSizeBytes; ++i) {
    const BYTE byte = table.U8();
    if (!table.Ok()) return false;
    if (!(byte & kMoreBytes)) break;
  }
  return true;
}

}  // namespace

std::optional<std::int64_t> PacketTableFrames(std::span<const BYTE> body,
                                              std::int64_t framesPerPacket) {
  ByteCursor table(body);
  const std::uint64_t packets = table.Be64();
  table.Skip(8 + 4 + 4);  // the valid frames, the priming and remainder frames
  if (!table.Ok() || packets == 0 || packets > kMostPackets) return std::nullopt;
  for (std::uint64_t packet = 0; packet < packets; ++packet) {
    if (!SkipPacketSize(table)) return std::nullopt;
  }
  return CheckedMultiply<std::int64_t>(static_cast<std::int64_t>(packets), framesPerPacket);
}

std::optional<std::vector<BYTE>> AlacConfiguration(std::span<const BYTE> cookie) {
  if (cookie.size() < kAlacConfiguration) return std::nullopt;
  const std::span<const BYTE> preamble = cookie.first(kAlacPreamble);
  if (std::ranges::equal(preamble.subspan(4), kFormatAlac)) {
    if (cookie.size() < kAlacPreamble + kAlacAtom) return std::nullopt;
    const std::span<const BYTE> atom = cookie.subspan(kAlacPreamble, kAlacAtom);
    return std::vector<BYTE>(atom.begin(), atom.end());
  }
  // A cookie of the configuration alone: libavformat puts the atom's header and version before it.
  std::vector<BYTE> atom = {0, 0, 0, kAlacAtom, 'a', 'l', 'a', 'c', 0, 0, 0, 0};
  atom.insert(atom.end(), cookie.begin(), cookie.begin() + kAlacConfiguration);
  return atom;
}

}  // namespace mediaplatform::iff
