// Reads the ds64 chunk of an RF64 or BW64 file.
#include "runtime/media/readers/riff/ds64_chunk.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/fourcc.h"

namespace mediaplatform::riff {
namespace {

// The three sizes and the length of the table of other chunks' sizes that follows them.
constexpr std::uint64_t kDs64Size = 3 * sizeof(std::uint64_t) + sizeof(std::uint32_t);
// One entry of the table: a chunk's code and its size.
constexpr std::uint64_t kTableEntrySize = sizeof(std::uint32_t) + sizeof(std::uint64_t);

// Appends the count entries of the table at offset to sizes, as many of them as the file holds
// and the walk may meet; false when they cannot be read.
bool ReadTable(ByteSource& file, std::uint64_t offset, std::uint64_t count,
               std::vector<WideChunkSize>& sizes) {
  const std::uint64_t held = (file.Size() - offset) / kTableEntrySize;
  const std::uint64_t entries = std::min({count, held, std::uint64_t{kMaxChunkHeaders}});
  if (entries == 0) return true;
  std::vector<BYTE> table(entries * kTableEntrySize);
  if (!file.Read(offset, table.data(), table.size())) return false;
  for (ByteCursor entry(table); entry.Has(kTableEntrySize);)
    sizes.push_back({.id = entry.Code(), .size = entry.Le64()});
  return true;
}

}  // namespace

HRESULT ReadDs64(ByteSource& file, std::uint64_t offset, Ds64Sizes& sizes) {
  std::array<BYTE, kChunkHeaderSize> header;
  const std::uint64_t fileSize = file.Size();
  if (offset > fileSize || fileSize - offset < kChunkHeaderSize ||
      !file.Read(offset, header.data(), header.size()))
    return VFW_E_UNKNOWN_FILE_TYPE;
  ByteCursor headerFields(header);
  if (headerFields.Code() != Fourcc("ds64")) return VFW_E_UNKNOWN_FILE_TYPE;
  const std::uint32_t declared = headerFields.Le32();
  std::array<BYTE, kDs64Size> body;
  if (declared < kDs64Size || fileSize - offset < kChunkHeaderSize + kDs64Size ||
      !file.Read(offset + kChunkHeaderSize, body.data(), body.size()))
    return VFW_E_INVALID_FILE_FORMAT;
  ByteCursor fields(body);
  const std::uint64_t riffSize = fields.Le64();
  const std::uint64_t dataSize = fields.Le64();
  const std::uint64_t sampleCount = fields.Le64();
  const std::uint32_t tableLength = fields.Le32();
  Ds64Sizes found{.riff = riffSize,
                  .sampleCount = sampleCount,
                  .chunkSizes = {{.id = Fourcc("data"), .size = dataSize}}};
  // A table length that states more entries than the chunk holds is taken as far as it goes.
  const std::uint64_t entries =
      std::min<std::uint64_t>(tableLength, (declared - kDs64Size) / kTableEntrySize);
  if (!ReadTable(file, offset + kChunkHeaderSize + kDs64Size, entries, found.chunkSizes))
    return VFW_E_INVALID_FILE_FORMAT;
  sizes = std::move(found);
  return S_OK;
}

}  // namespace mediaplatform::riff
