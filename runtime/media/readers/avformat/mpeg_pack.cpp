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
// The bytes after the start code up to the end of the mux rate: MPEG-1 has a system clock of 5
// bytes, then the rate's 22 bits between marker bits; MPEG-2 a clock of 6, then the rate's 22
// bits and two marker bits.
constexpr std::size_t kMpeg1PackBytes = 8;
constexpr std::size_t kMpeg2PackBytes = 9;
// The mux rate counts units of 50 bytes per second.
constexpr std::int64_t kBytesPerMuxUnit = 50;

using PackHead = std::array<BYTE, kPackSearchBytes>;

// Returns the bytes that follow the first pack start code in the head; empty when it has none.
std::span<const BYTE> AfterFirstPackCode(std::span<const BYTE> head) {
  const auto found = std::ranges::search(head, kPackStartCode);
  if (found.empty()) return {};
  return head.subspan(static_cast<std::size_t>(found.end() - head.begin()));
}

// Reads the first bytes of the file into `head` and returns those that it holds.
std::span<const BYTE> ReadHead(AVIOContext& io, PackHead& head) {
  if (avio_seek(&io, 0, SEEK_SET) < 0) return {};
  const int got = avio_read(&io, head.data(), kPackSearchBytes);
  if (got <= 0) return {};
  return std::span(head).first(static_cast<std::size_t>(got));
}

}  // namespace

bool IsMpeg2Pack(std::span<const BYTE> head) {
  const std::span<const BYTE> pack = AfterFirstPackCode(head);
  return !pack.empty() && (pack[0] & kMarkerMask) == kMpeg2Marker;
}

std::optional<std::int64_t> PackBytesPerSecond(std::span<const BYTE> head) {
  const std::span<const BYTE> pack = AfterFirstPackCode(head);
  if (pack.empty()) return std::nullopt;
  std::uint32_t rate = 0;
  if ((pack[0] & kMarkerMask) == kMpeg2Marker) {
    if (pack.size() < kMpeg2PackBytes) return std::nullopt;
    rate = std::uint32_t{pack[6]} << 14 | std::uint32_t{pack[7]} << 6 | pack[8] >> 2;
  } else {
    if (pack.size() < kMpeg1PackBytes) return std::nullopt;
    rate = (std::uint32_t{pack[5]} & 0x7F) << 15 | std::uint32_t{pack[6]} << 7 | pack[7] >> 1;
  }
  if (rate == 0) return std::nullopt;
  return std::int64_t{rate} * kBytesPerMuxUnit;
}

bool StartsWithMpeg2Pack(AVIOContext& io) {
  PackHead head{};
  return IsMpeg2Pack(ReadHead(io, head));
}

std::optional<std::int64_t> FirstPackBytesPerSecond(AVIOContext& io) {
  PackHead head{};
  return PackBytesPerSecond(ReadHead(io, head));
}

}  // namespace mediaplatform::avformat
