// Reads the layout of a WAV file.
#include "runtime/media/readers/riff/wave_layout.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/riff/audio_media_type.h"
#include "runtime/media/readers/riff/wave_duration.h"

namespace mediaplatform::riff {
namespace {

// The data size that a writer to a pipe leaves.
constexpr std::uint64_t kStreamedSize = 0xFFFFFFFF;

// What the chunks before the samples say.
struct WaveChunks {
  std::optional<std::vector<BYTE>> format;
  std::optional<WaveLength> length;  // once a data chunk header is found
  std::optional<std::uint64_t> factSamples;
};

// Reads the format, fact and data chunk headers; stops at the first damaged chunk.
// wideSampleCount: the ds64 chunk's count, for a fact chunk that refers to it.
WaveChunks ReadWaveChunks(ElementReader& file, const ChunkFormat& chunks, std::uint64_t begin,
                          std::uint64_t end, std::optional<std::uint64_t> wideSampleCount) {
  WaveChunks found;
  ChunkWalk walk(file, chunks, begin, end);
  for (Element chunk; !(found.format && found.length);) {
    const Step step = walk.Next(chunk);
    if (step != Step::kElement && step != Step::kOverrun) break;
    if (chunk.type == Fourcc("data") && !found.length) {
      const std::uint64_t size = chunks.DeclaredSize(chunk);
      if (size == 0 || size == kStreamedSize) {
        // Left as a writer that could not seek back began it: the samples run to the end of the
        // file, and nothing follows them.
        const std::uint64_t rest = file.Size() - chunk.body;
        found.length =
            WaveLength{.factSamples = std::nullopt, .declaredBytes = rest, .presentBytes = rest};
        break;
      }
      // Samples cut off by the end of the file: the ones that are there still play.
      found.length = WaveLength{.factSamples = std::nullopt,
                                .declaredBytes = size,
                                .presentBytes = std::min(size, end - chunk.body)};
    } else if (step == Step::kOverrun) {
      break;
    } else if (chunk.type == Fourcc("fmt ") && !found.format) {
      found.format = file.ReadBody(chunk);
      if (!found.format) break;
    } else if (chunk.type == Fourcc("fact") && !found.factSamples) {
      std::array<BYTE, sizeof(DWORD)> count;
      if (!file.ReadPrefix(chunk, count)) continue;
      found.factSamples = ByteCursor(count).Le32();
      if (found.factSamples == kSizeInDs64 && wideSampleCount) found.factSamples = wideSampleCount;
    }
  }
  if (found.length) found.length->factSamples = found.factSamples;
  return found;
}

}  // namespace

HRESULT ReadWaveLayout(ElementReader& file, const ChunkFormat& chunks, std::uint64_t begin,
                       std::uint64_t end, std::optional<std::uint64_t> wideSampleCount,
                       ContainerLayout& layout) {
  WaveChunks found = ReadWaveChunks(file, chunks, begin, end, wideSampleCount);
  // A RIFF size that ends before the data chunk, inside a chunk or after one, is the size of
  // an earlier state that a writer which appended more chunks left as it was: the chunks are
  // read on to the end of the file, as other readers of WAV files read them.
  if (!found.length && end < file.Size())
    found = ReadWaveChunks(file, chunks, begin, file.Size(), wideSampleCount);
  if (!found.format || !found.length) return VFW_E_INVALID_FILE_FORMAT;
  std::optional<StreamLayout> stream = AudioStreamLayout(*found.format);
  if (!stream) return VFW_E_INVALID_FILE_FORMAT;
  layout = {.containerSubtype = MEDIASUBTYPE_WAVE,
            .splitterName = u"Wave Parser",
            .streams = {},
            .duration = WaveDuration(stream->format, *found.length)};
  layout.streams.push_back(std::move(*stream));
  return S_OK;
}

}  // namespace mediaplatform::riff
