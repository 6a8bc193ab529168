// Walks a CAF file's chunks as libavformat does.
#include "runtime/media/readers/iff/caf_layout.h"

#include <array>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/read_ahead_source.h"
#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/iff/caf_chunk_format.h"
#include "runtime/media/readers/iff/caf_description.h"
#include "runtime/media/readers/iff/iff_limits.h"
#include "runtime/media/readers/iff/sound_layout.h"

namespace mediaplatform {
namespace {

using namespace iff;

constexpr std::uint64_t kFileHeaderSize = 8;  // "caff", the version and the flags
constexpr std::uint16_t kCafVersion = 1;
// The data chunk's edit count, before its samples.
constexpr std::uint64_t kEditCountSize = 4;
// The fields of a chan chunk before its channel descriptions.
constexpr std::uint64_t kChannelFieldsSize = 12;

// What the chunks after the description say.
struct CafChunks {
  std::optional<std::uint64_t> samplesBegin;  // once the data chunk is found
  std::vector<BYTE> cookie;                   // the magic cookie: the codec's own data
};

// Reads the chunks after the description as libavformat's walk does, to the end of the file;
// none when a chunk would make it answer otherwise than the reader knows.
std::optional<CafChunks> ReadChunks(ElementReader& reader, std::uint64_t begin) {
  CafChunks found;
  CafChunkWalk walk(reader, kCafChunkFormat, begin, reader.Size());
  for (Element chunk;;) {
    const Step step = walk.Next(chunk);
    if (step == Step::kEnd) break;
    if (step != Step::kElement && step != Step::kOverrun) return std::nullopt;
    const bool overrun = step == Step::kOverrun;
    if (chunk.type == Fourcc("data")) {
      // libavformat stops at samples that run to the end, and seeks past the others.
      if (found.samplesBegin || chunk.Size() < kEditCountSize) return std::nullopt;
      found.samplesBegin = chunk.body + kEditCountSize;
      if (chunk.end == reader.Size()) break;
    } else if (chunk.type == Fourcc("kuki")) {
      if (overrun || !reader.ReadBody(chunk, found.cookie) ||
          found.cookie.size() > std::numeric_limits<WORD>::max())
        return std::nullopt;
    } else if (chunk.type == Fourcc("chan")) {
      if (overrun || chunk.Size() < kChannelFieldsSize) return std::nullopt;
    } else if (chunk.type == Fourcc("pakt") || chunk.type == Fourcc("desc")) {
      // A packet table times the packets itself; a second description adds a stream.
      return std::nullopt;
    }
    // Past the end of a cut file libavformat's walk ends at its samples; after another chunk
    // it may read on from where a seek past the end leaves it.
    if (overrun) {
      if (chunk.type != Fourcc("data")) return std::nullopt;
      break;
    }
  }
  if (!found.samplesBegin || *found.samplesBegin >= reader.Size()) return std::nullopt;
  return found;
}

// Returns the time of the bytes from the start of the samples to the end of the file, as the
// libavformat reader times PCM: by the bytes a second of the coding's own sample size.
std::optional<REFERENCE_TIME> SampleBytesDuration(std::uint64_t sampleBytes,
                                                  const CafSound& sound) {
  const std::optional<std::int64_t> frameBytes =
      CheckedMultiply<std::int64_t>(BitsPerSampleOf(sound.coding) / 8, sound.channels);
  const std::optional<std::int64_t> bytesPerSecond =
      frameBytes ? CheckedMultiply<std::int64_t>(*frameBytes, sound.sampleRate) : std::nullopt;
  if (!bytesPerSecond || sampleBytes > std::uint64_t{std::numeric_limits<std::int64_t>::max()})
    return std::nullopt;
  return ReferenceTimeRoundedToNearest(static_cast<std::int64_t>(sampleBytes), 1, *bytesPerSecond);
}

HRESULT ReadLayout(ByteSource& direct, ContainerLayout& layout) {
  // The file header, then the description chunk, which libavformat requires first.
  std::array<BYTE, kFileHeaderSize + kCafChunkHeaderSize + kCafDescriptionSize> head;
  if (direct.Size() < head.size() || !direct.Read(0, head.data(), head.size()))
    return VFW_E_UNKNOWN_FILE_TYPE;
  ByteCursor fields(head);
  const std::uint32_t magic = fields.Code();
  const std::uint16_t version = fields.Be16();
  fields.Skip(2);  // flags
  const std::uint32_t first = fields.Code();
  const std::uint64_t size = fields.Be64();
  const std::span<const BYTE> description = fields.Rest();
  if (magic != Fourcc("caff") || version != kCafVersion) return VFW_E_UNKNOWN_FILE_TYPE;
  if (first != Fourcc("desc") || size != kCafDescriptionSize) return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<CafSound> sound = ReadCafDescription(description);
  if (!sound) return VFW_E_UNKNOWN_FILE_TYPE;

  ReadAheadSource file(direct);
  ReadBudget budget = kProbeBudget;
  ElementReader reader(file, budget);
  const std::optional<CafChunks> chunks = ReadChunks(reader, head.size());
  if (!chunks) return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<REFERENCE_TIME> duration =
      SampleBytesDuration(file.Size() - *chunks->samplesBegin, *sound);
  if (!duration) return VFW_E_UNKNOWN_FILE_TYPE;
  layout = SoundLayout(u"CAF Splitter",
                       AudioFacts{.formatTag = WaveTagOf(sound->coding),
                                  .channels = sound->channels,
                                  .sampleRate = sound->sampleRate,
                                  .bitsPerSample = sound->bitsPerChannel,
                                  .bytesPerSecond = sound->bitRate / 8,
                                  .blockAlign = sound->bytesPerPacket,
                                  .codecData = chunks->cookie},
                       duration);
  return S_OK;
}

}  // namespace

HRESULT ReadCafLayout(ByteSource& file, ContainerLayout& layout) {
  try {
    return ReadLayout(file, layout);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace mediaplatform
