// Reads the ds64 chunk of an RF64 or BW64 file.
#include "runtime/media/readers/riff/ds64_chunk.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/media/readers/riff/riff_file.h"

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
  for (const BYTE* entry = table.data(); entry != table.data() + table.size();
       entry += kTableEntrySize)
    sizes.push_back({.id = LoadLe32(entry), .size = LoadLe64(entry + sizeof(std::uint32_t))});
  return true;
}

}  // namespace

HRESULT ReadDs64(ByteSource& file, std::uint64_t offset, Ds64Sizes& sizes) {
  std::array<BYTE, kChunkHeaderSize + kDs64Size> bytes;
  const std::uint64_t fileSize = file.Size();
  if (offset > fileSize || fileSize - offset < kChunkHeaderSize ||
      !file.Read(offset, bytes.data(), kChunkHeaderSize) ||
      LoadLe32(bytes.data()) != Fourcc("ds64"))
    return VFW_E_UNKNOWN_FILE_TYPE;
  const std::uint32_t declared = LoadLe32(bytes.data() + 4);
  if (declared < kDs64Size || fileSize - offset < bytes.size() ||
      !file.Read(offset + kChunkHeaderSize, bytes.data() + kChunkHeaderSize, kDs64Size))
    return VFW_E_INVALID_FILE_FORMAT;
  const BYTE* body = bytes.data() + kChunkHeaderSize;
  Ds64Sizes found{.riff = LoadLe64(body),
                  .sampleCount = LoadLe64(body + 16),
                  .chunkSizes = {{.id = Fourcc("data"), .size = LoadLe64(body + 8)}}};
  // A table length that states more entries than the chunk holds is taken as far as it goes.
  const std::uint64_t entries =
      std::min<std::uint64_t>(LoadLe32(body + 24), (declared - kDs64Size) / kTableEntrySize);
  if (!ReadTable(file, offset + bytes.size(), entries, found.chunkSizes))
    return VFW_E_INVALID_FILE_FORMAT;
  sizes = std::move(found);
  return S_OK;
}

}  // namespace mediaplatform::riff
