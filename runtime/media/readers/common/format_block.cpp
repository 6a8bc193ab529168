// Copies structures and codec data into format blocks.
#include "runtime/media/readers/common/format_block.h"

#include <cstring>

namespace mediaplatform {

std::vector<BYTE> FormatBlock(const void* head, std::size_t headSize, std::span<const BYTE> tail,
                              std::size_t minimumSize) {
  // An 18-byte head and 2-byte tail with minimumSize 24 leave four zeros at the end.
  std::vector<BYTE> block(std::max(headSize + tail.size(), minimumSize), 0);
  std::memcpy(block.data(), head, headSize);
  // An empty span may hold a null pointer, which memcpy must not be given.
  if (!tail.empty()) std::memcpy(block.data() + headSize, tail.data(), tail.size());
  return block;
}

}  // namespace mediaplatform
