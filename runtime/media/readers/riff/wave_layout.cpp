// Reads the layout of a WAV file.
#include "runtime/media/readers/riff/wave_layout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/media/readers/riff/audio_media_type.h"
#include "runtime/media/readers/riff/reference_time.h"

namespace mediaplatform::riff {
namespace {

constexpr WORD kWaveFormatPcm = 1;

// What the chunks before the samples say.
struct WaveChunks {
  std::optional<std::vector<BYTE>> format;
  std::optional<std::uint32_t> sampleCount;  // from a fact chunk
  std::optional<std::uint64_t> dataSize;     // the sample bytes present in the file
};

// Reads the format, fact and data chunk headers; stops at the first damaged chunk.
WaveChunks ReadWaveChunks(RiffFile& file, std::uint64_t begin, std::uint64_t end) {
  WaveChunks found;
  ChunkWalk walk(file, begin, end);
  for (Chunk chunk; !(found.format && found.dataSize);) {
    const Step step = walk.Next(chunk);
    if (step != Step::kChunk && step != Step::kOverrun) break;
    if (chunk.id == Fourcc("data") && !found.dataSize) {
      // Samples cut off by the end of the file: the ones that are there still play.
      found.dataSize = std::min<std::uint64_t>(chunk.size, end - chunk.body);
    } else if (step == Step::kOverrun) {
      break;
    } else if (chunk.id == Fourcc("fmt ") && !found.format) {
      found.format = file.ReadBody(chunk, kMaxFormatSize);
      if (!found.format) break;
    } else if (chunk.id == Fourcc("fact") && !found.sampleCount) {
      std::array<BYTE, sizeof(DWORD)> count;
      if (file.ReadPrefix(chunk, count)) found.sampleCount = LoadLe32(count.data());
    }
  }
  return found;
}

// Returns the play time: the fact chunk's samples for compressed audio, else the data's bytes.
std::optional<REFERENCE_TIME> WaveDuration(const WaveChunks& chunks, const WAVEFORMATEX& format) {
  if (format.wFormatTag != kWaveFormatPcm && chunks.sampleCount && format.nSamplesPerSec != 0)
    return UnitsToReferenceTime(*chunks.sampleCount, format.nSamplesPerSec);
  return UnitsToReferenceTime(*chunks.dataSize, format.nAvgBytesPerSec);
}

}  // namespace

HRESULT ReadWaveLayout(RiffFile& file, std::uint64_t begin, std::uint64_t end,
                       ContainerLayout& layout) {
  const WaveChunks chunks = ReadWaveChunks(file, begin, end);
  if (!chunks.format || !chunks.dataSize) return VFW_E_INVALID_FILE_FORMAT;
  std::optional<StreamLayout> stream = AudioStreamLayout(*chunks.format);
  if (!stream) return VFW_E_INVALID_FILE_FORMAT;
  WAVEFORMATEX format;
  std::memcpy(&format, stream->format.data(), sizeof(format));
  layout = {.containerSubtype = MEDIASUBTYPE_WAVE,
            .splitterName = u"Wave Parser",
            .streams = {},
            .duration = WaveDuration(chunks, format)};
  layout.streams.push_back(std::move(*stream));
  return S_OK;
}

}  // namespace mediaplatform::riff
