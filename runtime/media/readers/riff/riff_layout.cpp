// Reads the layout of an AVI or WAV file from its RIFF headers.
#include "runtime/media/readers/riff/riff_layout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/read_budget.h"
#include "runtime/media/readers/riff/avi_layout.h"
#include "runtime/media/readers/riff/chunk_format.h"
#include "runtime/media/readers/riff/ds64_chunk.h"
#include "runtime/media/readers/riff/riff_list.h"
#include "runtime/media/readers/riff/wave_layout.h"

namespace mediaplatform {
namespace {

using namespace riff;

// Returns the offset where the chunks of a RIFF of the given size end in a file of fileSize
// bytes (at least a RIFF header's 12).
std::uint64_t RiffEnd(std::uint64_t size, std::uint64_t fileSize) {
  // A writer that could not seek back leaves the size it began with: 0, or one that counts the
  // form type alone. The chunks run to the end of the file.
  if (size < kListTypeSize + kChunkHeaderSize) return fileSize;
  // A file cut short still shows the headers it holds.
  return size < fileSize - kChunkHeaderSize ? kChunkHeaderSize + size : fileSize;
}

}  // namespace

HRESULT ReadRiffLayout(ByteSource& file, ContainerLayout& layout) {
  // "RIFF" (or a 64-bit WAV's "RF64" or "BW64"), the size of what follows, and the form type.
  std::array<BYTE, kChunkHeaderSize + kListTypeSize> header;
  if (file.Size() < header.size() || !file.Read(0, header.data(), header.size()))
    return VFW_E_UNKNOWN_FILE_TYPE;
  ByteCursor fields(header);
  const std::uint32_t magic = fields.Code();
  std::uint64_t size = fields.Le32();
  const std::uint32_t form = fields.Code();
  const bool wide = (magic == Fourcc("RF64") || magic == Fourcc("BW64")) && form == Fourcc("WAVE");
  const bool riff = magic == Fourcc("RIFF") && (form == Fourcc("AVI ") || form == Fourcc("WAVE"));
  if (!riff && !wide) return VFW_E_UNKNOWN_FILE_TYPE;
  Ds64Sizes wideSizes;
  if (wide) {
    if (HRESULT hr = ReadDs64(file, header.size(), wideSizes); FAILED(hr)) return hr;
    if (size == kSizeInDs64) size = wideSizes.riff;
  }
  // Below its own form type, a size other than an unfinished writer's 0 is damage.
  if (size != 0 && size < kListTypeSize) return VFW_E_INVALID_FILE_FORMAT;
  const std::uint64_t end = RiffEnd(size, file.Size());
  ReadBudget budget{.headers = kMaxChunkHeaders};
  ContainerLayout found;
  HRESULT hr = S_OK;
  if (form == Fourcc("AVI ")) {
    hr = ReadAviLayout(file, budget, header.size(), end, found);
  } else {
    const ChunkFormat chunks(wideSizes.chunkSizes);
    ElementReader reader(file, budget);
    hr = ReadWaveLayout(reader, chunks, header.size(), end,
                        wide ? std::optional(wideSizes.sampleCount) : std::nullopt, found);
  }
  if (SUCCEEDED(hr)) layout = std::move(found);
  return hr;
}

}  // namespace mediaplatform
