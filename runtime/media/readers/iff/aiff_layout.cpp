// Walks an AIFF or AIFF-C file's chunks as libavformat does, up to its sound data.
#include "runtime/media/readers/iff/aiff_layout.h"

#include <array>
#include <optional>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/read_ahead_source.h"
#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/common/shortage_status.h"
#include "runtime/media/readers/iff/aiff_common_chunk.h"
#include "runtime/media/readers/iff/chunk_format.h"
#include "runtime/media/readers/iff/iff_limits.h"
#include "runtime/media/readers/iff/sound_layout.h"

namespace mediaplatform {
namespace {

using namespace iff;

constexpr std::uint64_t kFormHeaderSize = 12;  // "FORM", its size and its type
constexpr std::uint32_t kFormTypeSize = 4;
// The version in an FVER chunk under which COMM is read as AIFF-C's.
constexpr std::uint32_t kAiffCVersion1 = 0xA2805140;
// The fields of SSND before the samples: their offset and block size.
constexpr std::uint64_t kSoundFieldsSize = 8;
// The fields of CHAN before its channel descriptions, and the size of each description.
constexpr std::uint64_t kChannelFieldsSize = 12;
constexpr std::uint64_t kChannelDescriptionSize = 20;
// How many chunks the libavformat reader's own count of GSM frames looks at before COMM.
constexpr int kGsmFrameCountChunks = 64;

// What the chunks before the sound data say.
struct AiffChunks {
  std::optional<AiffSound> sound;
  int commonIndex = 0;  // how many chunks lie before COMM
  bool sawSound = false;
};

// The channel layout tags whose layout lies in a bitmap or in the channel descriptions.
constexpr std::uint32_t kLayoutInDescriptions = 0;
constexpr std::uint32_t kLayoutInBitmap = 0x10000;

// Returns the layout tag of a CHAN chunk that leaves libavformat's walk as it is: a whole
// chunk that holds every channel description that it counts; none for another.
std::optional<std::uint32_t> ChannelLayoutTag(ElementReader& reader, const Element& chunk) {
  std::array<BYTE, kChannelFieldsSize> fields;
  if (chunk.end > reader.Size() || !reader.ReadPrefix(chunk, fields)) return std::nullopt;
  ByteCursor cursor(fields);
  const std::uint32_t tag = cursor.Be32();
  cursor.Skip(4);  // the bitmap
  const std::uint64_t descriptions = cursor.Be32();
  if (chunk.Size() < kChannelFieldsSize + descriptions * kChannelDescriptionSize)
    return std::nullopt;
  return tag;
}

// Reads the chunks as libavformat's walk does, within the FORM that ends at formEnd; none when
// a chunk would make it answer otherwise than the reader knows.
std::optional<AiffChunks> ReadChunks(ElementReader& reader, std::uint64_t formEnd,
                                     bool compressed) {
  AiffChunks found;
  AiffChunkWalk walk(reader, kAiffChunkFormat, kFormHeaderSize, reader.Size());
  std::uint64_t next = kFormHeaderSize;
  std::optional<std::int64_t> channelsOfLayout;  // of a CHAN chunk before COMM
  for (int index = 0;; ++index) {
    // libavformat stops where the FORM's size runs out.
    if (next >= formEnd) break;
    Element chunk;
    const Step step = walk.Next(chunk);
    if (step == Step::kEnd) {
      // At the end of the file libavformat reads an empty header, which ends its walk; a few
      // bytes short of a header it reads as one, and past the end (a pad byte cut off) it may
      // read on from where its skip stopped.
      if (next != reader.Size()) return std::nullopt;
      break;
    }
    // libavformat cannot skip a chunk that runs past the end of the file: it reads on inside
    // it, taking the samples' bytes for chunk headers.
    if (step != Step::kElement) return std::nullopt;
    if (chunk.type == Fourcc("COMM")) {
      if (found.sound || chunk.Size() % 2 != 0) return std::nullopt;
      const std::optional<std::vector<BYTE>> body = reader.ReadBody(chunk);
      if (!body) return std::nullopt;
      found.sound = ReadCommonChunk(*body, compressed);
      if (!found.sound || (channelsOfLayout && *channelsOfLayout != found.sound->channels))
        return std::nullopt;
      found.commonIndex = index;
      if (found.sawSound) break;  // libavformat stops at COMM after SSND
    } else if (chunk.type == Fourcc("SSND")) {
      if (found.sawSound || chunk.Size() < kSoundFieldsSize) return std::nullopt;
      found.sawSound = true;
    } else if (chunk.type == Fourcc("FVER")) {
      std::array<BYTE, 4> version;
      if (chunk.Size() != version.size() || !reader.ReadPrefix(chunk, version)) return std::nullopt;
      compressed = ByteCursor(version).Be32() == kAiffCVersion1;
    } else if (chunk.type == Fourcc("CHAN")) {
      // Before COMM libavformat takes the channel count from the layout, which COMM must then
      // match: a named layout's tag holds its count in its low 16 bits.
      const std::optional<std::uint32_t> tag = ChannelLayoutTag(reader, chunk);
      if (!tag) return std::nullopt;
      if (!found.sound) {
        if (*tag == kLayoutInDescriptions || *tag == kLayoutInBitmap) return std::nullopt;
        channelsOfLayout = *tag & 0xFFFF;
      }
    } else if (chunk.type == Fourcc("ID3 ") || chunk.type == Fourcc("wave") ||
               chunk.type == Fourcc("APCM") || chunk.type == 0) {
      // Pictures, codec data, another coding, the end of libavformat's walk.
      return std::nullopt;
    }
    next = kAiffChunkFormat.NextAfter(chunk);
  }
  if (!found.sound || !found.sawSound) return std::nullopt;
  return found;
}

// Returns the duration of the frames that COMM counts, as the libavformat reader gives it.
std::optional<REFERENCE_TIME> SoundDuration(const AiffChunks& chunks) {
  const AiffSound& sound = *chunks.sound;
  if (sound.coding == SampleCoding::kGsm) {
    // That reader counts GSM by its own walk, which looks at the first chunks only.
    if (chunks.commonIndex >= kGsmFrameCountChunks) return std::nullopt;
    return ReferenceTimeRoundedToNearest(sound.sampleFrames, 1, sound.sampleRate);
  }
  // libavformat counts COMM's frames as blocks.
  const std::optional<std::int64_t> frames =
      CheckedMultiply<std::int64_t>(sound.sampleFrames, sound.blockDuration);
  if (!frames) return std::nullopt;
  return ReferenceTimeRoundedToNearest(*frames, 1, sound.sampleRate);
}

HRESULT ReadLayout(ByteSource& direct, ContainerLayout& layout) {
  std::array<BYTE, kFormHeaderSize> header;
  if (direct.Size() < header.size() || !direct.Read(0, header.data(), header.size()))
    return VFW_E_UNKNOWN_FILE_TYPE;
  ByteCursor fields(header);
  const std::uint32_t magic = fields.Code();
  const std::uint32_t size = fields.Be32();
  const std::uint32_t form = fields.Code();
  if (magic != Fourcc("FORM") || (form != Fourcc("AIFF") && form != Fourcc("AIFC")) ||
      size < kFormTypeSize)
    return VFW_E_UNKNOWN_FILE_TYPE;
  ReadAheadSource file(direct);
  ReadBudget budget = kProbeBudget;
  ElementReader reader(file, budget);
  const std::optional<AiffChunks> chunks =
      ReadChunks(reader, kIffChunkHeaderSize + size, form == Fourcc("AIFC"));
  if (!chunks || chunks->sound->sampleFrames == 0) return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<REFERENCE_TIME> duration = SoundDuration(*chunks);
  if (!duration) return VFW_E_UNKNOWN_FILE_TYPE;
  const AiffSound& sound = *chunks->sound;
  layout = SoundLayout(u"AIFF Splitter",
                       AudioFacts{.formatTag = WaveTagOf(sound.coding),
                                  .channels = sound.channels,
                                  .sampleRate = sound.sampleRate,
                                  .bitsPerSample = sound.bitsPerSample,
                                  .bytesPerSecond = sound.bytesPerSecond,
                                  .blockAlign = sound.blockAlign,
                                  .codecData = {}},
                       duration);
  return S_OK;
}

}  // namespace

HRESULT ReadAiffLayout(ByteSource& file, ContainerLayout& layout) {
  return ShortageAsStatus([&] { return ReadLayout(file, layout); });
}

}  // namespace mediaplatform
