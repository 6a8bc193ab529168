// Walks the chunks of an AIFF FORM: a four-character kind and a big-endian size, each padded
// to an even length.
#include "runtime/media/readers/avformat/aiff_frames.h"

#include "runtime/media/readers/common/fourcc.h"

namespace mediaplatform::avformat {
namespace {

constexpr std::int64_t kFirstChunk = 12;  // after "FORM", its size and "AIFF" or "AIFC"
constexpr std::uint32_t kCommonChunk = Fourcc("COMM");
constexpr std::uint32_t kCommonBytesBeforeFrames = 2;  // numChannels
// How many chunks are looked at before COMM; writers put it among the first few.
constexpr int kMostChunks = 64;

}  // namespace

std::optional<std::uint32_t> AiffSampleFrames(AVIOContext& io) {
  std::int64_t at = kFirstChunk;
  for (int chunk = 0; chunk < kMostChunks; ++chunk) {
    if (avio_seek(&io, at, SEEK_SET) < 0) return std::nullopt;
    const std::uint32_t kind = avio_rl32(&io);  // its characters in the file's order
    const std::uint32_t size = avio_rb32(&io);
    if (avio_feof(&io)) return std::nullopt;
    if (kind == kCommonChunk) {
      if (size < kCommonBytesBeforeFrames + 4) return std::nullopt;
      avio_skip(&io, kCommonBytesBeforeFrames);
      const std::uint32_t frames = avio_rb32(&io);
      return avio_feof(&io) ? std::nullopt : std::optional(frames);
    }
    at += 8 + std::int64_t{size} + (size & 1);
  }
  return std::nullopt;
}

}  // namespace mediaplatform::avformat
