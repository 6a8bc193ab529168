// Walks the blocks of a VOC file: a type byte, then (but for the terminator) a 24-bit
// little-endian size and that many bytes, the parameters of a sound data block first.
#include "runtime/media/readers/avformat/voc_blocks.h"

#include <algorithm>
#include <string_view>

namespace mediaplatform::avformat {
namespace {

constexpr std::string_view kVocDemuxer = "voc";
// Where the header states the offset of the first block, after "Creative Voice File\x1A".
constexpr std::int64_t kFirstBlockOffsetAt = 20;
constexpr int kBlockHeaderBytes = 4;
constexpr int kTerminator = 0;

// The bytes of parameters that a block holds before its samples; -1 for a block of no samples.
int ParameterBytes(int type) {
  switch (type) {
    case 1:  // sound data: a time constant and a codec
      return 2;
    case 2:  // sound continued
      return 0;
    case 9:  // sound data of the new format: rate, bits, channels, codec and a reserved word
      return 12;
    default:
      return -1;
  }
}

}  // namespace

bool IsVoc(const AVFormatContext& format) {
  return std::string_view(format.iformat->name) == kVocDemuxer && format.nb_streams == 1;
}

std::optional<VocSound> VocSoundBytes(AVIOContext& io, std::int64_t fileSize) {
  if (fileSize < 0 || avio_seek(&io, kFirstBlockOffsetAt, SEEK_SET) < 0) return std::nullopt;
  const std::int64_t first = avio_rl16(&io);
  if (avio_feof(&io) || first > fileSize) return std::nullopt;
  VocSound sound{0, 0, fileSize - first};
  std::int64_t at = first;
  const std::int64_t readBefore = io.bytes_read;
  for (int block = 0; block < kMostVocBlocks; ++block) {
    if (at >= fileSize || avio_seek(&io, at, SEEK_SET) < 0) break;
    const int type = avio_r8(&io);
    if (avio_feof(&io) || type == kTerminator) break;
    std::int64_t size = avio_rl24(&io);
    if (avio_feof(&io)) break;
    const std::int64_t data = at + kBlockHeaderBytes;
    const std::int64_t present = std::max<std::int64_t>(fileSize - data, 0);
    size = size == 0 ? present : std::min(size, present);
    const int parameters = ParameterBytes(type);
    if (parameters >= 0 && size > parameters) sound.soundBytes += size - parameters;
    at = data + size;
    sound.walkedBytes = at - first;
    const bool walkEnds =
        block + 1 == kMostVocBlocks || io.bytes_read - readBefore >= kMostVocReadBytes;
    if (walkEnds && at < fileSize) return sound;
  }
  // The walk reached the end of the blocks: what follows them holds no sound.
  sound.blockBytes = sound.walkedBytes;
  return sound;
}

}  // namespace mediaplatform::avformat
