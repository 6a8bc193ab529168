// Reads Theora headers as libavformat's Ogg demultiplexer does.
#include "runtime/media/readers/ogg/theora_stream.h"

#include <climits>
#include <numeric>

#include "runtime/media/readers/common/bit_reader.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/ogg/vorbis_comments.h"

namespace mediaplatform::ogg {
namespace {

// Collects a Theora stream's three header packets and answers from them the media type and the
// frame number of a granule position. TakeHeader accepts packet types 0x80, 0x81 and 0x82 strictly
// in that order and appends each to codecData_. The first also fills the version, size, time base
// and shift, which MediaType and FrameOfGranule rely on, so both need an accepted identification
// header first.
constexpr BYTE kIdentification = 0x80;
constexpr BYTE kComment = 0x81;
constexpr BYTE kSetup = 0x82;
constexpr std::size_t kMagicEnd = 7;  // the packet type and "theora"
constexpr std::uint32_t kOldestVersion = 0x030100;
constexpr std::uint32_t kPictureVersion = 0x030200;
constexpr std::uint32_t kCountedKeyFrameVersion = 0x030201;
constexpr std::uint32_t kLargerHeaderVersion = 0x030400;
// libavformat's test of a later version, which no version number reaches as Theora's are
// written.
constexpr std::uint32_t kPixelFormatVersion = 0x304000;
constexpr std::int64_t kDefaultFramesPerSecond = 25;

// Takes a 32-bit field, in two reads of 16 bits.
std::uint32_t Read32(BitReader& bits) {
  // The high half needs a statement of its own: C++ does not fix the order of two reads within one
  // expression.
  const std::uint32_t high = bits.Read(16);
  return high << 16 | bits.Read(16);
}

}  // namespace

bool TheoraStream::ReadIdentification(std::span<const BYTE> packet) {
  BitReader bits(packet);
  bits.Skip(kMagicEnd * 8);
  version_ = bits.Read(24);
  if (version_ < kOldestVersion) return false;
  // The coded size counts blocks of 16 pixels: 68 gives a height of 1088.
  width_ = std::int64_t{bits.Read(16)} << 4;
  height_ = std::int64_t{bits.Read(16)} << 4;
  if (version_ >= kLargerHeaderVersion) bits.Skip(100);
  if (version_ >= kPictureVersion) {
    const std::int64_t pictureWidth = bits.Read(24);
    const std::int64_t pictureHeight = bits.Read(24);
    // The picture size replaces the coded one only if it trims fewer than 16 pixels from each
    // side: with a coded height of 1088, 1080 passes and 1072 does not.
    if (pictureWidth <= width_ && pictureWidth > width_ - 16 && pictureHeight <= height_ &&
        pictureHeight > height_ - 16) {
      width_ = pictureWidth;
      height_ = pictureHeight;
    }
    bits.Skip(16);
  }
  // As signed values, terms with the top bit set count as negative and, like zero, select 1/25. A
  // rate of 30000/1001 becomes the base 1001/30000.
  const auto framesPerSecond = static_cast<std::int32_t>(Read32(bits));
  const auto secondsPerFrames = static_cast<std::int32_t>(Read32(bits));
  base_ = framesPerSecond > 0 && secondsPerFrames > 0 ? TimeBase{secondsPerFrames, framesPerSecond}
                                                      : TimeBase{1, kDefaultFramesPerSecond};
  pixelX_ = bits.Read(24);
  pixelY_ = bits.Read(24);
  if (version_ >= kPictureVersion) bits.Skip(38);
  if (version_ >= kPixelFormatVersion) bits.Skip(2);
  shift_ = bits.Read(5);
  return !bits.Overrun() && width_ > 0 && height_ > 0;
}

HeaderStep TheoraStream::TakeHeader(std::span<const BYTE> packet) {
  if (packet.empty()) return HeaderStep::kRefused;
  if (!(packet[0] & 0x80)) return Whole() ? HeaderStep::kData : HeaderStep::kRefused;
  // Each header once, in order: libavformat would add a repeated one to the codec's data.
  const BYTE expected = static_cast<BYTE>(kIdentification + headers_);
  // After one header the expected type is 0x81; after three it would be 0x83, which the count
  // refuses. The size limit keeps the length within its two bytes.
  if (packet[0] != expected || headers_ == 3 || packet.size() > 0xFFFF) return HeaderStep::kRefused;
  if (packet[0] == kIdentification && !ReadIdentification(packet)) return HeaderStep::kRefused;
  // Clamping the offset keeps subspan within a packet shorter than the magic. An unreadable list
  // does not refuse the header.
  if (packet[0] == kComment &&
      ReadCommentList(packet.subspan(std::min(packet.size(), kMagicEnd))) == CommentList::kRefused)
    return HeaderStep::kRefused;
  // High byte first: a packet of 300 bytes is preceded by 01 2C.
  codecData_.push_back(static_cast<BYTE>(packet.size() >> 8));
  codecData_.push_back(static_cast<BYTE>(packet.size() & 0xFF));
  codecData_.insert(codecData_.end(), packet.begin(), packet.end());
  ++headers_;
  return HeaderStep::kHeader;
}

std::optional<StreamLayout> TheoraStream::MediaType() const {
  // A zero in either term makes the pixels square.
  const bool shaped = pixelX_ > 0 && pixelY_ > 0;
  const std::int64_t x = width_ * (shaped ? pixelX_ : 1);
  const std::int64_t y = height_ * (shaped ? pixelY_ : 1);
  // Nonzero because an accepted identification has a positive width and height; otherwise the
  // divisions below would be by zero.
  const std::int64_t common = std::gcd(x, y);
  if (x / common > INT_MAX || y / common > INT_MAX) return std::nullopt;
  return VideoInfo2Stream({.code = Fourcc("theo"),
                           .width = static_cast<LONG>(width_),
                           .height = static_cast<LONG>(height_),
                           .depth = 0,
                           .shapeX = x,
                           .shapeY = y,
                           .timePerFrame = 0,
                           .codecData = codecData_});
}

std::optional<std::int64_t> TheoraStream::FrameOfGranule(std::uint64_t granule) const {
  // With a shift of 6, granule 645 is key frame 10 plus 5, so 15, or 16 for versions below
  // kCountedKeyFrameVersion.
  const std::uint64_t keyFrame = (granule >> shift_) + (version_ < kCountedKeyFrameVersion ? 1 : 0);
  const std::uint64_t sinceKey = granule & ((std::uint64_t{1} << shift_) - 1);
  return StampOfGranule(keyFrame + sinceKey);
}

}  // namespace mediaplatform::ogg
