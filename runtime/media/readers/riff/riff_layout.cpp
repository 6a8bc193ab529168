// Reads the layout of an AVI or WAV file from its RIFF headers.
#include "runtime/media/readers/riff/riff_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "runtime/media/readers/riff/avi_layout.h"
#include "runtime/media/readers/riff/riff_chunk.h"
#include "runtime/media/readers/riff/riff_file.h"
#include "runtime/media/readers/riff/wave_layout.h"

namespace mediaplatform {

HRESULT ReadRiffLayout(ByteSource& file, ContainerLayout& layout) {
  using namespace riff;
  // "RIFF", the size of what follows, and the form type.
  std::array<BYTE, kChunkHeaderSize + kListTypeSize> header;
  if (file.Size() < header.size() || !file.Read(0, header.data(), header.size()))
    return VFW_E_UNKNOWN_FILE_TYPE;
  const std::uint32_t form = LoadLe32(header.data() + kChunkHeaderSize);
  const bool known = form == Fourcc("AVI ") || form == Fourcc("WAVE");
  if (LoadLe32(header.data()) != Fourcc("RIFF") || !known) return VFW_E_UNKNOWN_FILE_TYPE;
  const std::uint32_t size = LoadLe32(header.data() + 4);
  if (size < kListTypeSize) return VFW_E_INVALID_FILE_FORMAT;
  // A file cut short still shows the headers it holds.
  const std::uint64_t end = std::min(kChunkHeaderSize + size, file.Size());
  RiffFile chunks(file);
  ContainerLayout found;
  const HRESULT hr = form == Fourcc("AVI ") ? ReadAviLayout(chunks, header.size(), end, found)
                                            : ReadWaveLayout(chunks, header.size(), end, found);
  if (SUCCEEDED(hr)) layout = std::move(found);
  return hr;
}

}  // namespace mediaplatform
