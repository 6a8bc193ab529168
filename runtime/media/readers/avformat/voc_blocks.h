// Counts the sound bytes of a Creative Voice (VOC) file by the sizes of its blocks.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_VOC_BLOCKS_H_
#define TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_VOC_BLOCKS_H_

#include <cstdint>
#include <optional>

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediaplatform::avformat {

// The sound that the blocks walked hold, and the bytes that they and all the file's blocks
// take: the same when the walk reached the end of the blocks.
struct VocSound {
  std::int64_t soundBytes;  // the samples of the sound data blocks walked
  std::int64_t walkedBytes;
  std::int64_t blockBytes;  // from the first block to the end of the file or of its blocks
};

// Returns whether the `voc` demuxer reads the file.
bool IsVoc(const AVFormatContext& format);

// Walks the blocks of a VOC file of `fileSize` bytes from the offset that its header states
// and counts the samples of its sound data blocks (types 1, 2 and 9, less their parameters), as
// libavformat's demuxer reads them: a block of size 0 runs to the end of the file, a terminator
// block or the end of the file ends the blocks, and a block cut short holds the bytes present.
// Walks at most kMostVocBlocks blocks, and stops once it has read kMostVocReadBytes (blocks
// longer than the reader's buffer each cost a read of it): the blocks walked then stand for the
// rest of the file. None when the file's size is unknown or the header cannot be read. Moves
// the reader.
std::optional<VocSound> VocSoundBytes(AVIOContext& io, std::int64_t fileSize);

inline constexpr int kMostVocBlocks = 512;
inline constexpr std::int64_t kMostVocReadBytes = 1 << 20;

}  // namespace mediaplatform::avformat

#endif  // TARVELO_RUNTIME_MEDIA_READERS_AVFORMAT_VOC_BLOCKS_H_
