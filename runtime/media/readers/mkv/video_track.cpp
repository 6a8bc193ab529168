// Makes the media type of a video track: FORMAT_VideoInfo2 for a codec that a CodecID names,
// FORMAT_VideoInfo for the bitmap header of V_MS/VFW/FOURCC, as libavformat's RIFF codes give
// them.
#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <numeric>
#include <span>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/mkv/codec_table.h"
#include "runtime/media/readers/mkv/frame_time.h"
#include "runtime/media/readers/mkv/track_media_type.h"

namespace mediaplatform::mkv {
namespace {

constexpr std::string_view kVfwCodecId = "V_MS/VFW/FOURCC";
constexpr std::size_t kBitmapHeaderSize = 40;
constexpr std::size_t kBitCountOffset = 14;
// Display units below this one (pixels, centimetres, inches, an aspect ratio) give the pixels'
// shape; libavformat ignores the others.
constexpr std::uint64_t kDisplayUnitUnknown = 4;

// The codes of V_MS/VFW/FOURCC that libavformat's bitmap tables name a codec for; another code
// leaves the codec to its stream analysis.
constexpr std::array kVfwCodes = {Fourcc("WMV1"), Fourcc("WMV2"), Fourcc("WMV3"), Fourcc("WVC1"),
                                  Fourcc("XVID"), Fourcc("DIVX"), Fourcc("DX50"), Fourcc("FMP4"),
                                  Fourcc("H264"), Fourcc("MJPG"), Fourcc("MP43"), Fourcc("DIV3"),
                                  Fourcc("MP42")};

struct Ratio {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// Returns x:y in lowest terms; none when a term passes INT_MAX, where libavformat would
// approximate it.
std::optional<Ratio> Lowest(std::int64_t x, std::int64_t y) {
  const std::int64_t common = std::gcd(x, y);
  if (common != 0) {
    x /= common;
    y /= common;
  }
  if (x > INT_MAX || y > INT_MAX) return std::nullopt;
  return Ratio{x, y};
}

// Returns the picture's shape, as libavformat makes the pixels' shape from the display size and
// the picture's from that; none where it would approximate.
std::optional<Ratio> PictureShape(const TrackVideo& video, std::int64_t width,
                                  std::int64_t height) {
  Ratio pixel{1, 1};
  if (video.displayUnit < kDisplayUnitUnknown) {
    const std::uint64_t displayWidth =
        video.displayWidth == kDisplaySizeUnstated ? video.pixelWidth : video.displayWidth;
    const std::uint64_t displayHeight =
        video.displayHeight == kDisplaySizeUnstated ? video.pixelHeight : video.displayHeight;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (displayWidth != 0 && displayHeight != 0 &&
        static_cast<std::uint64_t>(height) < kMax / displayWidth &&
        static_cast<std::uint64_t>(width) < kMax / displayHeight) {
      const std::optional<Ratio> shape =
          Lowest(static_cast<std::int64_t>(static_cast<std::uint64_t>(height) * displayWidth),
                 static_cast<std::int64_t>(static_cast<std::uint64_t>(width) * displayHeight));
      if (!shape) return std::nullopt;
      if (shape->x > 0) pixel = *shape;
    }
  }
  return Lowest(width * pixel.x, height * pixel.y);
}

TrackMediaType VfwMediaType(const TrackEntry& track, VideoFacts video) {
  if (track.codecPrivate.size() < kBitmapHeaderSize) return UnknownTrack{};
  ByteCursor fields(track.codecPrivate.subspan(kBitCountOffset));
  video.depth = fields.Le16();
  video.code = fields.Le32();
  if (std::ranges::find(kVfwCodes, video.code) == kVfwCodes.end()) return UnknownTrack{};
  video.codecData = track.codecPrivate.subspan(kBitmapHeaderSize);
  return VideoInfoStream(video);
}

}  // namespace

TrackMediaType VideoMediaTypeOf(const TrackEntry& track) {
  const TrackVideo& video = track.video;
  if (video.stereoOrColourSpace || video.pixelWidth == 0 || video.pixelHeight == 0 ||
      video.pixelWidth > INT_MAX || video.pixelHeight > INT_MAX)
    return UnknownTrack{};
  const std::optional<std::uint64_t> defaultDuration =
      TrackDefaultDuration(track.defaultDuration, video.frameRate);
  if (!defaultDuration) return UnknownTrack{};
  const auto width = static_cast<LONG>(video.pixelWidth);
  const auto height = static_cast<LONG>(video.pixelHeight);
  VideoFacts facts{};
  facts.width = width;
  facts.height = height;
  facts.timePerFrame = FrameTime(*defaultDuration);
  if (*track.codecId == kVfwCodecId) return VfwMediaType(track, facts);

  const CodecRow* codec = FindCodec(*track.codecId);
  if (!codec || (codec->kind != CodecKind::kVideo && codec->kind != CodecKind::kVideoNoData))
    return UnknownTrack{};
  const std::optional<Ratio> shape = PictureShape(video, width, height);
  if (!shape) return UnknownTrack{};
  facts.code = codec->code;
  facts.shapeX = shape->x;
  facts.shapeY = shape->y;
  if (codec->kind == CodecKind::kVideo) facts.codecData = track.codecPrivate;
  return VideoInfo2Stream(facts);
}

}  // namespace mediaplatform::mkv
