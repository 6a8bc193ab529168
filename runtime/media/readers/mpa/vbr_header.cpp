#include "runtime/media/readers/mpa/vbr_header.h"

#include <algorithm>

#include "runtime/media/readers/common/byte_cursor.h"

namespace mediaplatform::mpa {
namespace {

constexpr std::uint32_t kFramesPresent = 0x01;
constexpr std::uint32_t kBytesPresent = 0x02;
// The VBRI header lies 32 bytes past the frame header whatever the frame's kind.
constexpr std::size_t kVbriOffset = kFrameHeaderSize + 32;
constexpr std::uint16_t kVbriVersion = 1;

// Where Xing's header starts after the frame header: past the side information, which is
// shorter in MPEG-2 frames and in mono ones.
std::size_t XingOffset(const FrameHeader& frame) {
  if (!frame.lowRate) return frame.channels == 1 ? 17 : 32;
  return frame.channels == 1 ? 9 : 17;
}

// A code as a big-endian read of its four characters gives it.
constexpr std::uint32_t BeCode(const char (&text)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

}  // namespace

std::optional<VbrHeader> ReadVbrHeader(const FrameHeader& frame, std::span<const BYTE> bytes,
                                       std::uint64_t fileBytes) {
  VbrHeader header;
  ByteCursor xing(bytes);
  xing.Skip(kFrameHeaderSize + XingOffset(frame));
  const std::uint32_t code = xing.Be32();
  header.constant = code == BeCode("Info");
  if (code == BeCode("Xing") || header.constant) {
    const std::uint32_t flags = xing.Be32();
    if (flags & kFramesPresent) header.frames = xing.Be32();
    if (flags & kBytesPresent) header.bytes = xing.Be32();
    // libavformat takes a stated size well short of the file's for a file of several streams
    // joined, and times it by its bit rate.
    if (fileBytes != 0 && header.bytes != 0) {
      const std::uint64_t least = std::min<std::uint64_t>(fileBytes, header.bytes);
      const std::uint64_t difference = std::max<std::uint64_t>(fileBytes, header.bytes) - least;
      if (fileBytes > header.bytes && difference > least >> 4) header.frames = 0;
    }
  }
  ByteCursor vbri(bytes);
  vbri.Skip(kVbriOffset);
  if (vbri.Be32() == BeCode("VBRI") && vbri.Be16() == kVbriVersion) {
    vbri.Skip(4);  // the delay and the quality
    header.bytes = vbri.Be32();
    header.frames = vbri.Be32();
  }
  if (header.frames == 0 && header.bytes == 0) return std::nullopt;
  return header;
}

}  // namespace mediaplatform::mpa
