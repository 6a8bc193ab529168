// Reads the fixed fields and the child boxes of a video sample entry.
#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <string_view>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/mp4/box_format.h"
#include "runtime/media/readers/mp4/elementary_descriptor.h"
#include "runtime/media/readers/mp4/sample_entry.h"

namespace mediaplatform::mp4 {
namespace {

// The bytes of a video sample entry before its picture's width: the header (size, type,
// reserved bytes, data reference index) and the predefined and reserved fields; and between
// its height and the compressor name: the resolutions, a reserved field and the frame count.
constexpr std::size_t kFieldsBeforeWidth = 32;
constexpr std::size_t kFieldsAfterHeight = 14;
constexpr std::size_t kCompressorNameSize = 32;
constexpr std::size_t kLongestCompressorName = 31;
constexpr int kDepthBits = 0x1F;
// The largest numbers libavformat keeps of a pixel shape before it approximates.
constexpr int kMaxPixelShape = 32767;
// A raw-video compressor name that libavformat treats as a codec tag of its own.
constexpr std::string_view kPlanarYuvName = "Planar Y'CbCr 8-bit 4:2:0";

constexpr std::array kVideoCodes = {Fourcc("avc1"), Fourcc("avc3"), Fourcc("hvc1"),
                                    Fourcc("hev1"), Fourcc("av01"), Fourcc("vp09"),
                                    Fourcc("jpeg"), Fourcc("mjpa"), Fourcc("mp4v")};
// MPEG-4 Part 2 video: its entry's decoder configuration lies in an `esds` box, whose object
// type libavformat lets change the codec; only MPEG-4 visual's keeps the entry's.
// libavformat takes its size from the decoder.
constexpr std::uint32_t kMpeg4VideoCode = Fourcc("mp4v");
constexpr int kObjectMpeg4Visual = 0x20;
constexpr std::array kCodecDataBoxes = {Fourcc("avcC"), Fourcc("hvcC"), Fourcc("av1C"),
                                        Fourcc("glbl")};

// Whether a depth means a colour table follows the fixed fields, which moves the children.
bool HasPalette(int depth) {
  const int bits = depth & kDepthBits;
  return bits == 1 || bits == 2 || bits == 4 || bits == 8;
}

// Whether a compressor name (a length byte and up to 31 characters) names planar YUV.
bool IsPlanarYuvName(std::span<const BYTE> compressorName) {
  ByteCursor fields(compressorName);
  const std::size_t length = std::min<std::size_t>(fields.U8(), kLongestCompressorName);
  const std::span<const BYTE> characters = fields.Take(length);
  const std::string_view name(reinterpret_cast<const char*>(characters.data()), characters.size());
  return name.starts_with(kPlanarYuvName);
}

// Takes the pixel shape of a `pasp` body; false when libavformat would approximate or reject it.
bool ReadPixelShape(std::span<const BYTE> body, VideoEntry& video) {
  ByteCursor fields(body);
  const std::uint32_t x = fields.Be32();
  const std::uint32_t y = fields.Be32();
  if (!fields.Ok()) return false;
  if (y == 0) return true;  // ignored
  if (x == 0) {
    video.pixelWidth = video.pixelHeight = 0;
    return true;
  }
  if (x > 0x7FFFFFFF || y > 0x7FFFFFFF) return false;
  const std::uint32_t common = std::gcd(x, y);
  if (x / common > kMaxPixelShape || y / common > kMaxPixelShape) return false;
  video.pixelWidth = static_cast<int>(x / common);
  video.pixelHeight = static_cast<int>(y / common);
  return true;
}

// Whether a decoder configuration box wraps a whole `fiel` box, as some old writers did.
bool WrapsFieldBox(std::span<const BYTE> body) {
  ByteCursor fields(body);
  const std::uint32_t size = fields.Be32();
  const std::uint32_t type = fields.Code();
  return body.size() >= 10 && size == body.size() && type == Fourcc("fiel");
}

}  // namespace

std::optional<VideoEntry> ReadVideoEntry(std::span<const BYTE> entry) {
  ByteCursor fields(entry);
  fields.Skip(4);  // size
  const std::uint32_t code = fields.Code();
  fields.Skip(kFieldsBeforeWidth - 8);
  const int width = fields.Be16();
  const int height = fields.Be16();
  fields.Skip(kFieldsAfterHeight);
  const std::span<const BYTE> compressorName = fields.Take(kCompressorNameSize);
  const int depth = fields.Be16();
  fields.Skip(2);  // predefined
  const std::span<const BYTE> children = fields.Rest();
  if (!fields.Ok()) return std::nullopt;
  VideoEntry video{.code = code,
                   .width = width,
                   .height = height,
                   .depth = depth,
                   .codecData = {},
                   .pixelWidth = 0,
                   .pixelHeight = 0};
  if (std::ranges::find(kVideoCodes, video.code) == kVideoCodes.end()) return std::nullopt;
  if (HasPalette(video.depth) || IsPlanarYuvName(compressorName)) return std::nullopt;
  if (video.width <= 0 || video.height <= 0) return std::nullopt;

  HeldBoxWalk walk(kBoxFormat, children);
  bool sawDescriptor = false;
  for (HeldElement child; (child = walk.Next()).step != Step::kEnd;) {
    if (child.step != Step::kElement) return std::nullopt;
    const std::span<const BYTE> body = child.body;
    if (video.code == kMpeg4VideoCode && child.type == Fourcc("esds")) {
      if (sawDescriptor) return std::nullopt;  // each would replace the configuration
      sawDescriptor = true;
      const std::optional<DecoderConfig> config = ReadDecoderConfig(body);
      if (!config || config->objectType != kObjectMpeg4Visual) return std::nullopt;
      video.codecData = config->specificInfo;
    } else if (std::ranges::find(kCodecDataBoxes, child.type) != kCodecDataBoxes.end()) {
      // libavformat would put these bytes in place of an MPEG-4 entry's descriptor's.
      if (video.code == kMpeg4VideoCode || WrapsFieldBox(body)) return std::nullopt;
      if (video.codecData.size() <= 1) video.codecData.assign(body.begin(), body.end());
    } else if (child.type == Fourcc("pasp")) {
      if (!ReadPixelShape(body, video)) return std::nullopt;
    } else if (!IsNeutralEntryChild(child.type)) {
      return std::nullopt;
    }
  }
  return video;
}

bool SizedByItsStream(const VideoEntry& video) { return video.code == kMpeg4VideoCode; }

}  // namespace mediaplatform::mp4
