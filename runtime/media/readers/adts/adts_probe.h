// Whether libavformat's probe would take a file for ADTS AAC: the platform's reader takes only
// the files that libavformat itself reads as such.
#ifndef TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_PROBE_H_
#define TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_PROBE_H_

#include <cstdint>
#include <span>

namespace mediaplatform::adts {

// What the start of a file holds: the ID3v2 tags before its first frame, and where its first
// frames start.
struct FileStart {
  std::uint64_t fileSize = 0;
  std::uint64_t firstTagSize = 0;  // 0 without a tag
  bool moreTags = false;           // whether another tag follows the first
  std::span<const std::uint64_t> leadingFrames;
};

// Whether libavformat's probe, reading ever larger starts of the file, chooses its ADTS demuxer
// on a run of frames that no other demuxer outscores, at the first size at which it may choose
// at all: three frames from the start of what it looks at, or more than a hundred in a row past
// a second tag. A choice left to a weaker score, where another demuxer may win or tie it,
// counts as none.
bool ProbeChoosesAdts(const FileStart& start);

}  // namespace mediaplatform::adts

#endif  // TARVELO_RUNTIME_MEDIA_READERS_ADTS_ADTS_PROBE_H_
