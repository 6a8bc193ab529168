// Looks for the handler box at either place libavformat accepts it.
#include "runtime/media/readers/mp4/metadata_start.h"

#include <algorithm>
#include <array>
#include <span>

#include "runtime/media/readers/mp4/big_endian.h"

namespace mediaplatform::mp4 {

std::optional<std::uint64_t> MetadataStart(BoxReader& reader, const Box& meta) {
  constexpr std::uint64_t kFullBoxFields = 4;
  std::array<BYTE, 12> start{};
  const std::uint64_t size = meta.end - meta.body;
  if (size <= 8) return meta.end;  // libavformat looks no further
  if (!reader.ReadPrefix(meta, std::span(start).first(std::min<std::size_t>(start.size(), size))))
    return std::nullopt;
  if (LoadCode(start.data() + 4) == Code("hdlr")) return meta.body;
  if (size >= start.size() && LoadCode(start.data() + 8) == Code("hdlr"))
    return meta.body + kFullBoxFields;
  return std::nullopt;
}

}  // namespace mediaplatform::mp4
