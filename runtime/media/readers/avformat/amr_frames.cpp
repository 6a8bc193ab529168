// Walks the frames of AMR storage format: a header byte whose bits 3 to 6 give the frame's
// mode, then the mode's speech bits.
#include "runtime/media/readers/avformat/amr_frames.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/reference_time.h"

namespace mediaplatform::avformat {
namespace {

constexpr std::string_view kAmrDemuxer = "amr";
// The bytes of a frame of each mode, its header included (RFC 4867, tables 1a and 1b of 3GPP TS
// 26.101 and 26.201; modes without speech hold the header alone).
constexpr std::array<std::int64_t, 16> kNarrowbandFrameBytes = {13, 14, 16, 18, 20, 21, 27, 32,
                                                                6,  1,  1,  1,  1,  1,  1,  1};
constexpr std::array<std::int64_t, 16> kWidebandFrameBytes = {18, 24, 33, 37, 41, 47, 51, 59,
                                                              61, 6,  1,  1,  1,  1,  1,  1};
constexpr int kModeShift = 3;
constexpr int kModeMask = 0x0F;
// How many frame headers are read before a file whose frames all have one mode is taken for a
// file of that mode throughout: 5 s of one channel.
constexpr std::int64_t kHeaderRun = 250;
// Each frame holds 20 ms of one channel.
constexpr std::int64_t kFramesPerSecond = 50;
// How much of the file one read takes: more than the run of headers.
constexpr int kBlockBytes = 16 << 10;

struct Walk {
  std::int64_t frames = 0;
  std::int64_t bytes = 0;  // of the whole frames walked
  bool oneMode = true;
  bool reachedEnd = false;  // the frames walked end where the file does
};

// Walks the frames from the reader's position to the end of the file, or to the end of the
// run of headers when they all have one mode; `end` is -1 when the file's size is unknown.
// Reads the file in blocks and takes the headers from them.
Walk WalkFrames(AVIOContext& io, std::span<const std::int64_t, 16> frameBytes, std::int64_t end) {
  Walk walk;
  int firstMode = -1;
  std::vector<BYTE> block(kBlockBytes);
  std::int64_t blockStart = 0;  // where the block's first byte lies after the header
  for (;;) {
    const int got = avio_read(&io, block.data(), kBlockBytes);
    if (got <= 0) {
      walk.reachedEnd = end < 0;
      return walk;
    }
    const std::int64_t blockEnd = blockStart + got;
    // walk.bytes is where the next frame's header lies; a frame is shorter than a block.
    for (; walk.bytes < blockEnd; ++walk.frames) {
      if (walk.oneMode && walk.frames == kHeaderRun) return walk;
      const int mode =
          block[static_cast<std::size_t>(walk.bytes - blockStart)] >> kModeShift & kModeMask;
      const std::int64_t size = frameBytes[static_cast<std::size_t>(mode)];
      if (end >= 0 && walk.bytes + size > end) {
        walk.reachedEnd = true;  // a frame cut short ends the file
        return walk;
      }
      if (firstMode < 0) firstMode = mode;
      walk.oneMode = walk.oneMode && mode == firstMode;
      walk.bytes += size;
    }
    if (end >= 0 && walk.bytes == end) {
      walk.reachedEnd = true;
      return walk;
    }
    blockStart = blockEnd;
  }
}

}  // namespace

bool IsAmrStorage(const AVFormatContext& format) {
  return std::string_view(format.iformat->name) == kAmrDemuxer && format.nb_streams == 1;
}

std::optional<REFERENCE_TIME> AmrDuration(InputFile& input) {
  AVFormatContext& format = *input.format;
  if (!IsAmrStorage(format) || !format.pb) return std::nullopt;
  const AVCodecParameters& codec = *format.streams[0]->codecpar;
  const std::span<const std::int64_t, 16> frameBytes =
      codec.codec_id == AV_CODEC_ID_AMR_WB ? kWidebandFrameBytes : kNarrowbandFrameBytes;
  const std::int64_t channels = codec.ch_layout.nb_channels;
  const std::int64_t dataBytes =
      input.reader.size >= 0 ? input.reader.size - input.headerEnd : std::int64_t{-1};
  if (channels <= 0 || avio_seek(format.pb, input.headerEnd, SEEK_SET) < 0) return std::nullopt;

  const Walk walk = WalkFrames(*format.pb, frameBytes, dataBytes);
  if (walk.frames == 0) return std::nullopt;
  const std::optional<std::int64_t> framesPerSecond = CheckedMultiply(kFramesPerSecond, channels);
  if (!framesPerSecond) return std::nullopt;
  if (walk.reachedEnd || dataBytes < 0)
    return ReferenceTimeRoundedToNearest(walk.frames, 1, *framesPerSecond);
  if (walk.oneMode) {
    // Frames of one size to the end of the file; a last one cut short holds no time.
    const std::int64_t frames = dataBytes / (walk.bytes / walk.frames);
    return ReferenceTimeRoundedToNearest(frames, 1, *framesPerSecond);
  }
  // The budget ended the walk: the frames walked stand for the bytes that they cover.
  const std::optional<std::int64_t> perSecond = CheckedMultiply(*framesPerSecond, walk.bytes);
  if (!perSecond) return std::nullopt;
  return ReferenceTimeRoundedToNearest(walk.frames, dataBytes, *perSecond);
}

}  // namespace mediaplatform::avformat
