// Walks a CAF file's chunks as libavformat does.
#include "runtime/media/readers/iff/caf_layout.h"

#include <array>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/read_ahead_source.h"
#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/common/shortage_status.h"
#include "runtime/media/readers/iff/caf_description.h"
#include "runtime/media/readers/iff/caf_packets.h"
#include "runtime/media/readers/iff/chunk_format.h"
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
  std::int64_t dataSize = 0;                  // as libavformat keeps it: -1 to the end
  std::vector<BYTE> codecData;                // from the magic cookie
  std::optional<std::int64_t> packetFrames;   // the frames that the packet table counts
};

// Returns the size of the samples as a data chunk's header declares it: -1 for samples that run
// to the end of the file; none when the header cannot be read again.
std::optional<std::int64_t> DeclaredDataSize(ElementReader& reader, const Element& chunk) {
  std::array<BYTE, 8> size;
  if (!reader.Read(chunk.begin + 4, size)) return std::nullopt;
  const auto declared = static_cast<std::int64_t>(ByteCursor(size).Be64());
  return declared < 0 ? -1 : declared - static_cast<std::int64_t>(kEditCountSize);
}

// Takes the magic cookie as the codec's data, as libavformat hands it on; false for a cookie
// that it refuses.
bool TakeCookie(std::vector<BYTE> cookie, const CafSound& sound, CafChunks& found) {
  if (sound.coding != SampleCoding::kAlac) {
    found.codecData = std::move(cookie);
    return found.codecData.size() <= std::numeric_limits<WORD>::max();
  }
  std::optional<std::vector<BYTE>> configuration = AlacConfiguration(cookie);
  if (!configuration) return false;
  found.codecData = std::move(*configuration);
  return true;
}

// Reads the chunks after the description as libavformat's walk does, to the end of the file;
// none when a chunk would make it answer otherwise than the reader knows.
std::optional<CafChunks> ReadChunks(ElementReader& reader, std::uint64_t begin,
                                    const CafSound& sound) {
  CafChunks found;
  CafChunkWalk walk(reader, kCafChunkFormat, begin, reader.Size());
  for (Element chunk;;) {
    const Step step = walk.Next(chunk);
    if (step == Step::kEnd) break;
    // libavformat cannot seek past a chunk that runs past the end of the file (samples cut
    // short included): it reads on from where it stopped, taking the bytes there for chunks.
    if (step != Step::kElement) return std::nullopt;
    if (chunk.type == Fourcc("data")) {
      // libavformat stops at samples that run to the end, and seeks past the others.
      if (found.samplesBegin || chunk.Size() < kEditCountSize) return std::nullopt;
      const std::optional<std::int64_t> dataSize = DeclaredDataSize(reader, chunk);
      if (!dataSize) return std::nullopt;
      found.samplesBegin = chunk.body + kEditCountSize;
      found.dataSize = *dataSize;
      if (*dataSize < 0) break;
    } else if (chunk.type == Fourcc("kuki")) {
      std::vector<BYTE> cookie;
      if (!reader.ReadBody(chunk, cookie) || !TakeCookie(std::move(cookie), sound, found))
        return std::nullopt;
    } else if (chunk.type == Fourcc("chan")) {
      if (chunk.Size() < kChannelFieldsSize) return std::nullopt;
    } else if (chunk.type == Fourcc("pakt")) {
      // A packet table of constant-size packets times them otherwise; a second one adds to the
      // index of the first.
      if (sound.coding != SampleCoding::kAlac || found.packetFrames) return std::nullopt;
      const std::optional<std::vector<BYTE>> table = reader.ReadBody(chunk);
      if (!table) return std::nullopt;
      found.packetFrames = PacketTableFrames(*table, sound.framesPerPacket);
      if (!found.packetFrames) return std::nullopt;
    } else if (chunk.type == Fourcc("desc")) {
      return std::nullopt;  // a second stream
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
  const std::optional<CafChunks> chunks = ReadChunks(reader, head.size(), *sound);
  if (!chunks) return VFW_E_UNKNOWN_FILE_TYPE;
  std::optional<REFERENCE_TIME> duration;
  std::int64_t bitRate = sound->bitRate;
  if (sound->coding == SampleCoding::kAlac) {
    // libavformat times packets of variable size by the packet table, and counts their bit
    // rate from the whole bytes of samples a frame.
    if (!chunks->packetFrames) return VFW_E_UNKNOWN_FILE_TYPE;
    const std::int64_t frames = *chunks->packetFrames;
    const std::int64_t bytesPerFrame = chunks->dataSize / frames;
    if (bytesPerFrame > std::numeric_limits<std::int64_t>::max() / sound->sampleRate / 8)
      return VFW_E_UNKNOWN_FILE_TYPE;
    bitRate = sound->sampleRate * 8 * bytesPerFrame;
    duration = ReferenceTimeRoundedToNearest(frames, 1, sound->sampleRate);
  } else {
    duration = SampleBytesDuration(file.Size() - *chunks->samplesBegin, *sound);
  }
  if (!duration) return VFW_E_UNKNOWN_FILE_TYPE;
  layout = SoundLayout(u"CAF Splitter",
                       AudioFacts{.formatTag = WaveTagOf(sound->coding),
                                  .channels = sound->channels,
                                  .sampleRate = sound->sampleRate,
                                  .bitsPerSample = sound->bitsPerChannel,
                                  .bytesPerSecond = bitRate / 8,
                                  .blockAlign = sound->bytesPerPacket,
                                  .codecData = chunks->codecData},
                       duration);
  return S_OK;
}

}  // namespace

HRESULT ReadCafLayout(ByteSource& file, ContainerLayout& layout) {
  return ShortageAsStatus([&] { return ReadLayout(file, layout); });
}

}  // namespace mediaplatform
