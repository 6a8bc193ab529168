// Keeps the two blocks of the file read last.
#include "runtime/media/readers/common/read_ahead_source.h"

#include <algorithm>
#include <cstring>

namespace mediaplatform {

bool ReadAheadSource::Read(std::uint64_t offset, void* into, std::size_t count) {
  const std::uint64_t size = file_.Size();
  // Subtracting from size keeps a huge count from wrapping the sum; below this line offset + count
  // is at most size.
  if (offset > size || count > size - offset) return false;
  for (Block& block : blocks_) {
    if (offset >= block.begin && offset + count <= block.begin + block.bytes.size()) {
      block.lastUse = ++uses_;
      if (count != 0) std::memcpy(into, block.bytes.data() + (offset - block.begin), count);
      return true;
    }
  }
  if (count > kReadAheadBlock) return file_.Read(offset, into, count);
  // A block not yet filled has lastUse 0, so it is taken before one in use.
  Block& oldest = *std::ranges::min_element(blocks_, {}, &Block::lastUse);
  oldest.begin = offset;
  // Near the end the block is shorter: at offset 4500 of a 5000-byte file it holds 500 bytes,
  // still enough for count.
  oldest.bytes.resize(
      static_cast<std::size_t>(std::min<std::uint64_t>(kReadAheadBlock, size - offset)));
  oldest.lastUse = ++uses_;
  if (!file_.Read(offset, oldest.bytes.data(), oldest.bytes.size())) {
    // Emptied so that no later read is answered with bytes that never arrived.
    oldest.bytes.clear();
    return false;
  }
  if (count != 0) std::memcpy(into, oldest.bytes.data(), count);
  return true;
}

}  // namespace mediaplatform
