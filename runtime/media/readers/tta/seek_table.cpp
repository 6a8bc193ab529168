#include "runtime/media/readers/tta/seek_table.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/tta/tta_crc.h"
#include "runtime/media/readers/tta/tta_limits.h"

namespace mediaplatform::tta {
namespace {

constexpr std::uint64_t kEntrySize = 4;
// The bits of an entry's last byte (it is little-endian) that make it larger than libavformat's
// index keeps an entry (0x3FFFFFFF); it refuses the file then.
constexpr BYTE kBeyondTheIndex = 0xC0;

// Whether every entry of the block fits the index.
bool EntriesFit(std::span<const BYTE> block) {
  for (std::size_t last = kEntrySize - 1; last < block.size(); last += kEntrySize) {
    if (block[last] & kBeyondTheIndex) return false;
  }
  return true;
}

}  // namespace

bool SeekTableTaken(ByteSource& file, std::uint64_t begin, std::uint32_t frames) {
  const std::uint64_t tableBytes = std::uint64_t{frames} * kEntrySize;
  if (tableBytes > kMaxSeekTableBytes || begin > file.Size() || file.Size() - begin < tableBytes)
    return false;
  TtaCrc crc;
  std::vector<BYTE> block(std::min<std::uint64_t>(kSeekTableBlock, tableBytes));
  for (std::uint64_t done = 0; done < tableBytes;) {
    const auto size =
        static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), tableBytes - done));
    const std::span<const BYTE> read = std::span(block).first(size);
    if (!file.Read(begin + done, block.data(), size) || !EntriesFit(read)) return false;
    crc.Update(read);
    done += size;
  }
  const std::uint64_t crcAt = begin + tableBytes;
  std::array<BYTE, kEntrySize> stored{};
  const auto held = static_cast<std::size_t>(std::min(kEntrySize, file.Size() - crcAt));
  if (held != 0 && !file.Read(crcAt, stored.data(), held)) return false;
  return ByteCursor(stored).Le32() == crc.Value();
}

}  // namespace mediaplatform::tta
