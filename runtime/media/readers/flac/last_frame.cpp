// Finds the last frame header from the end of the file back, and checks its frame's CRC-16.
#include "runtime/media/readers/flac/last_frame.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/flac/flac_limits.h"
#include "runtime/media/readers/flac/frame_header.h"

namespace mediaplatform::flac {
namespace {

constexpr BYTE kSyncLead = 0xFF;
constexpr std::uint64_t kId3v1Size = 128;

// The CRC-16 of a frame (polynomial x^16 + x^15 + x^2 + 1, from 0), a byte at a time.
constexpr std::array<std::uint16_t, 256> kCrc16Table = [] {
  std::array<std::uint16_t, 256> table{};
  for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
    std::uint32_t crc = byte << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? (crc << 1) ^ 0x8005 : crc << 1;
    table[byte] = static_cast<std::uint16_t>(crc);
  }
  return table;
}();

// Whether the frame that starts bytes ends within them: the CRC-16 of its bytes up to its end,
// its own CRC-16 last, is 0. Its end is searched for from its least size on: an ID3v1 or APE
// tag or other bytes may follow it.
bool EndsWithin(std::span<const BYTE> bytes, std::size_t leastSize) {
  std::uint16_t crc = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    crc = static_cast<std::uint16_t>(crc << 8 ^ kCrc16Table[(crc >> 8) ^ bytes[i]]);
    if (crc == 0 && i + 1 >= leastSize) return true;
  }
  return false;
}

bool OfTheStream(const FrameFacts& frame, const FlacStreamInfo& info) {
  return frame.channels == info.channels &&
         (frame.sampleRate == 0 || frame.sampleRate == info.sample_rate) &&
         frame.blockSize <= info.max_block_size;
}

}  // namespace

std::optional<std::uint64_t> SamplesToTheEnd(ElementReader& reader, std::uint64_t framesBegin,
                                             const FlacStreamInfo& info) {
  // The last whole frame's header lies no further from the end than the largest frame that
  // STREAMINFO states, with the header of a frame cut after it or an ID3v1 tag.
  const std::uint64_t reach =
      info.max_frame_size == 0
          ? kLastFrameReach
          : std::min(kLastFrameReach, info.max_frame_size + kFrameVerifySize + kId3v1Size);
  const std::uint64_t size = reader.Size();
  const std::uint64_t begin = std::max(framesBegin, size - std::min(size, reach));
  std::vector<BYTE> tail(static_cast<std::size_t>(size - begin));
  if (tail.empty() || !reader.Read(begin, tail)) return std::nullopt;
  const std::span<const BYTE> bytes(tail);
  for (std::size_t at = tail.size() - 1; at-- > 0;) {
    if (bytes[at] != kSyncLead) continue;
    const std::optional<FrameFacts> frame = ReadFrameHeader(bytes.subspan(at));
    if (!frame || !OfTheStream(*frame, info)) continue;
    const std::optional<std::uint64_t> first =
        frame->variableBlocks ? frame->number
                              : CheckedMultiply<std::uint64_t>(frame->number, info.max_block_size);
    if (!first) return std::nullopt;
    if (!EndsWithin(bytes.subspan(at), std::max<std::size_t>(info.min_frame_size, 1))) return first;
    return CheckedAdd<std::uint64_t>(*first, frame->blockSize);
  }
  return std::nullopt;
}

}  // namespace mediaplatform::flac
