// Looks for the handler box at either place libavformat accepts it.
#include "runtime/media/readers/mp4/metadata_start.h"

#include <algorithm>
#include <array>
#include <span>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/fourcc.h"

namespace mediaplatform::mp4 {

std::optional<std::uint64_t> MetadataStart(ElementReader& reader, const Element& meta) {
  constexpr std::uint64_t kFullBoxFields = 4;
  std::array<BYTE, 12> start{};
  const std::uint64_t size = meta.Size();
  if (size <= 8) return meta.end;  // libavformat looks no further
  const std::span<BYTE> read = std::span(start).first(std::min<std::size_t>(start.size(), size));
  if (!reader.ReadPrefix(meta, read)) return std::nullopt;
  ByteCursor fields(read);
  // The size of a QuickTime handler box, which comes first, or the version and flags of an ISO
  // metadata box, whose handler's size follows.
  fields.Skip(4);
  if (fields.Code() == Fourcc("hdlr")) return meta.body;
  if (fields.Code() == Fourcc("hdlr") && fields.Ok()) return meta.body + kFullBoxFields;
  return std::nullopt;
}

}  // namespace mediaplatform::mp4
