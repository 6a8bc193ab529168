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
// The largest size that libavformat's index keeps of an entry; it refuses the file otherwise.
constexpr std::uint32_t kMaxFrameSize = 0x3FFFFFFF;

// Whether every entry of the block fits the index.
bool EntriesFit(std::span<const BYTE> block) {
  ByteCursor entries(block);
  while (entries.Has(kEntrySize)) {
    if (entries.Le32() > kMaxFrameSize) return false;
  }
  return true;
}

}  // namespace

bool SeekTableTaken(ByteSource& file, std::uint64_t begin, std::uint32_t frames) {
  const std::uint64_t tableBytes = std::uint64_t{frames} * kEntrySize;
  if (tableBytes > kMaxSeekTableBytes || begin > file.Size() || file.Size() - begin < tableBytes)
    return false;
  TtaCrc crc;
  std::vector<BYTE> block(kSeekTableBlock);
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
