// Reads the fixed fields and the child boxes of a video sample entry.
#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

#include "runtime/media/readers/mp4/big_endian.h"
#include "runtime/media/readers/mp4/box_reader.h"
#include "runtime/media/readers/mp4/elementary_descriptor.h"
#include "runtime/media/readers/mp4/sample_entry.h"

namespace mediaplatform::mp4 {
namespace {

// Offsets within a video sample entry, from the start of its header.
constexpr std::size_t kWidthOffset = 32;
constexpr std::size_t kHeightOffset = 34;
constexpr std::size_t kCompressorNameOffset = 50;
constexpr std::size_t kDepthOffset = 82;
constexpr std::size_t kChildrenOffset = 86;
constexpr int kDepthBits = 0x1F;
// The largest numbers libavformat keeps of a pixel shape before it approximates.
constexpr int kMaxPixelShape = 32767;
// A raw-video compressor name that libavformat treats as a codec tag of its own.
constexpr std::string_view kPlanarYuvName = "Planar Y'CbCr 8-bit 4:2:0";

constexpr std::array kVideoCodes = {Code("avc1"), Code("avc3"), Code("hvc1"),
                                    Code("hev1"), Code("av01"), Code("vp09"),
                                    Code("jpeg"), Code("mjpa"), Code("mp4v")};
// MPEG-4 Part 2 video: its entry's decoder configuration lies in an `esds` box, whose object
// type libavformat lets change the codec; only MPEG-4 visual's keeps the entry's.
// libavformat takes its size from the decoder.
constexpr std::uint32_t kMpeg4VideoCode = Code("mp4v");
constexpr int kObjectMpeg4Visual = 0x20;
constexpr std::array kCodecDataBoxes = {Code("avcC"), Code("hvcC"), Code("av1C"), Code("glbl")};

// Whether a depth means a colour table follows the fixed fields, which moves the children.
bool HasPalette(int depth) {
  const int bits = depth & kDepthBits;
  return bits == 1 || bits == 2 || bits == 4 || bits == 8;
}

bool HasPlanarYuvName(const std::vector<BYTE>& entry) {
  const std::size_t length = std::min<std::size_t>(entry[kCompressorNameOffset], 31);
  const std::string_view name(
      reinterpret_cast<const char*>(entry.data()) + kCompressorNameOffset + 1, length);
  return name.starts_with(kPlanarYuvName);
}

// Takes the pixel shape of a `pasp` body; false when libavformat would approximate or reject it.
bool ReadPixelShape(const BYTE* body, std::size_t size, VideoEntry& video) {
  if (size < 8) return false;
  const std::uint32_t x = LoadBe32(body);
  const std::uint32_t y = LoadBe32(body + 4);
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
bool WrapsFieldBox(const BYTE* body, std::size_t size) {
  return size >= 10 && LoadBe32(body) == size && LoadCode(body + 4) == Code("fiel");
}

}  // namespace

std::optional<VideoEntry> ReadVideoEntry(const std::vector<BYTE>& entry) {
  if (entry.size() < kChildrenOffset) return std::nullopt;
  VideoEntry video{.code = LoadCode(entry.data() + 4),
                   .width = LoadBe16(entry.data() + kWidthOffset),
                   .height = LoadBe16(entry.data() + kHeightOffset),
                   .depth = LoadBe16(entry.data() + kDepthOffset),
                   .codecData = {},
                   .pixelWidth = 0,
                   .pixelHeight = 0};
  if (std::ranges::find(kVideoCodes, video.code) == kVideoCodes.end()) return std::nullopt;
  if (HasPalette(video.depth) || HasPlanarYuvName(entry)) return std::nullopt;
  if (video.width <= 0 || video.height <= 0) return std::nullopt;

  HeldBoxWalk children(entry, kChildrenOffset);
  std::uint32_t type = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  bool sawDescriptor = false;
  for (Step step; (step = children.Next(type, begin, end)) != Step::kEnd;) {
    if (step != Step::kBox) return std::nullopt;
    const BYTE* body = entry.data() + begin;
    const std::size_t size = end - begin;
    if (video.code == kMpeg4VideoCode && type == Code("esds")) {
      if (sawDescriptor) return std::nullopt;  // each would replace the configuration
      sawDescriptor = true;
      const std::optional<DecoderConfig> config = ReadDecoderConfig({body, size});
      if (!config || config->objectType != kObjectMpeg4Visual) return std::nullopt;
      video.codecData = config->specificInfo;
    } else if (std::ranges::find(kCodecDataBoxes, type) != kCodecDataBoxes.end()) {
      // libavformat would put these bytes in place of an MPEG-4 entry's descriptor's.
      if (video.code == kMpeg4VideoCode || WrapsFieldBox(body, size)) return std::nullopt;
      if (video.codecData.size() <= 1) video.codecData.assign(body, body + size);
    } else if (type == Code("pasp")) {
      if (!ReadPixelShape(body, size, video)) return std::nullopt;
    } else if (!IsNeutralEntryChild(type)) {
      return std::nullopt;
    }
  }
  return video;
}

bool SizedByItsStream(const VideoEntry& video) { return video.code == kMpeg4VideoCode; }

}  // namespace mediaplatform::mp4
