// Reads the type and walks the children of a RIFF list.
#include "runtime/media/readers/riff/riff_list.h"

#include <algorithm>
#include <array>

#include "platform/media_api.h"
#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::riff {

// Splits a list's body into its leading type code and the chunks after it.
std::optional<std::uint32_t> ReadListType(ElementReader& file, const Element& list) {
  std::array<BYTE, kListTypeSize> bytes;
  if (!file.ReadPrefix(list, bytes)) return std::nullopt;
  return ByteCursor(bytes).Code();
}

ChunkWalk ListWalk(ElementReader& file, const ChunkFormat& format, const Element& list,
                   std::uint64_t outerEnd) {
  // The smaller end wins, so a list that claims more than its parent holds stays inside it: ends
  // 500 and 300 give 300.
  return ChunkWalk(file, format, list, list.body + kListTypeSize, std::min(list.end, outerEnd));
}

}  // namespace mediaplatform::riff
