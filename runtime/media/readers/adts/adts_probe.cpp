// Follows libavformat's probe of a file: its sizes, its skip of a leading ID3v2 tag and the
// ADTS demuxer's score on what it sees.
#include "runtime/media/readers/adts/adts_probe.h"

#include <algorithm>
#include <cstddef>

namespace mediaplatform::adts {
namespace {

// The probe's sizes: from 2 KiB, doubled up to the 1 MiB that the libavformat reader allows.
constexpr std::uint64_t kFirstProbeSize = 2048;
constexpr std::uint64_t kLastProbeSize = 1 << 20;
// The probe skips a leading tag only when more than this many bytes follow it in what it read.
constexpr std::uint64_t kBytesPastTag = 16;
// The demuxer counts a frame whose header starts this far before the end of what it sees.
constexpr std::uint64_t kHeaderReach = 7;
// Its best score: this many frames from the start of what it sees, which beats every score
// that another demuxer gives a run of ADTS frames.
constexpr std::size_t kFramesFromStart = 3;
// Its next score, for a run anywhere: more than this many frames.
constexpr std::size_t kFramesOfRun = 100;

// The leading frames whose headers start before end.
std::size_t FramesBefore(std::span<const std::uint64_t> frames, std::uint64_t end) {
  return static_cast<std::size_t>(
      std::ranges::count_if(frames, [&](std::uint64_t frame) { return frame < end; }));
}

}  // namespace

bool ProbeChoosesAdts(const FileStart& start) {
  for (std::uint64_t probe = kFirstProbeSize; probe <= kLastProbeSize; probe *= 2) {
    const std::uint64_t seen = std::min(probe, start.fileSize);
    // Until the tag and a few bytes past it are in, every score is held below a choice. The
    // first size past that is where another demuxer may choose the file on a weaker score of
    // the ADTS demuxer's (a subtitle format that finds its text in a frame): the ADTS demuxer
    // must win there.
    if (start.firstTagSize == 0 || seen > start.firstTagSize + kBytesPastTag) {
      const std::uint64_t end = seen >= kHeaderReach ? seen - kHeaderReach : 0;
      const std::size_t frames = FramesBefore(start.leadingFrames, end);
      return start.moreTags ? frames > kFramesOfRun : frames >= kFramesFromStart;
    }
    if (seen == start.fileSize) return false;
  }
  return false;
}

}  // namespace mediaplatform::adts
