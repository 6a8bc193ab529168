// Reads the ds64 chunk of an RF64 or BW64 file.
#include "runtime/media/readers/riff/ds64_chunk.h"

#include <array>

#include "runtime/media/readers/riff/riff_chunk.h"

namespace mediaplatform::riff {
namespace {

// The three sizes and the length of the table of other chunks' sizes that follows them.
constexpr std::uint64_t kDs64Size = 3 * sizeof(std::uint64_t) + sizeof(std::uint32_t);

}  // namespace

HRESULT ReadDs64(ByteSource& file, std::uint64_t offset, Ds64Sizes& sizes) {
  std::array<BYTE, kChunkHeaderSize + 3 * sizeof(std::uint64_t)> bytes;
  const std::uint64_t fileSize = file.Size();
  if (offset > fileSize || fileSize - offset < kChunkHeaderSize ||
      !file.Read(offset, bytes.data(), kChunkHeaderSize) ||
      LoadLe32(bytes.data()) != Fourcc("ds64"))
    return VFW_E_UNKNOWN_FILE_TYPE;
  if (LoadLe32(bytes.data() + 4) < kDs64Size || fileSize - offset < bytes.size() ||
      !file.Read(offset + kChunkHeaderSize, bytes.data() + kChunkHeaderSize,
                 bytes.size() - kChunkHeaderSize))
    return VFW_E_INVALID_FILE_FORMAT;
  const BYTE* body = bytes.data() + kChunkHeaderSize;
  sizes = {.riff = LoadLe64(body), .data = LoadLe64(body + 8), .sampleCount = LoadLe64(body + 16)};
  return S_OK;
}

}  // namespace mediaplatform::riff
