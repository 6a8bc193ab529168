// Finds the first pack header of an MPEG program stream.
#include "runtime/media/readers/avformat/mpeg_pack.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace mediaplatform::avformat {
namespace {

constexpr std::array<BYTE, 4> kPackStartCode = {0x00, 0x00, 0x01, 0xBA};
constexpr BYTE kMpeg2Marker = 0x40;  // '01' in the top bits of the first byte after the code
constexpr BYTE kMarkerMask = 0xC0;
// How far into the file the first pack header is looked for.
constexpr int kPackSearchBytes = 2048;

}  // namespace

bool IsMpeg2Pack(std::span<const BYTE> head) {
  const auto found = std::ranges::search(head, kPackStartCode);
  if (found.empty() || found.end() == head.end()) return false;
  return (*found.end() & kMarkerMask) == kMpeg2Marker;
}

bool StartsWithMpeg2Pack(AVIOContext& io) {
  if (avio_seek(&io, 0, SEEK_SET) < 0) return false;
  std::array<BYTE, kPackSearchBytes> head{};
  const int got = avio_read(&io, head.data(), kPackSearchBytes);
  if (got <= 0) return false;
  return IsMpeg2Pack(std::span(head).first(static_cast<std::size_t>(got)));
}

}  // namespace mediaplatform::avformat
