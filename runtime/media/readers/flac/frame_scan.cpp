// Finds the frame headers that libavformat's FLAC parser weighs.
#include "runtime/media/readers/flac/frame_scan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace mediaplatform::flac {
namespace {

// The parser chooses among the headers it holds once it holds 10, reading 1 KiB at a time.
constexpr int kWeighedHeaders = 10;
constexpr std::size_t kParserRead = 1024;

bool States(const std::optional<FrameFacts>& header, const FrameFacts& facts) {
  return header && header->channels == facts.channels && header->sampleRate == facts.sampleRate;
}

}  // namespace

FrameScan ScanFrameHeaders(std::span<const BYTE> frames, bool atEnd, const FrameFacts& facts) {
  // Past the end of the file, the parser reads a header's bytes as zeros.
  const auto headerAt = [&](std::size_t offset) {
    std::array<BYTE, kFrameVerifySize> header{};
    const std::size_t held = std::min(header.size(), frames.size() - offset);
    std::copy_n(frames.begin() + static_cast<std::ptrdiff_t>(offset), held, header.begin());
    return ReadFrameHeader(std::span<const BYTE>(header).first(atEnd ? header.size() : held));
  };
  if (frames.empty() || !States(headerAt(0), facts)) return FrameScan::kDisagree;
  int headers = 1;
  std::size_t weighedEnd = frames.size();
  for (std::size_t at = 1; at + 1 < frames.size() && at < weighedEnd; ++at) {
    if (frames[at] != 0xFF || (frames[at + 1] & 0xFE) != 0xF8) continue;
    if (!atEnd && frames.size() - at < kFrameVerifySize) return FrameScan::kShort;
    const std::optional<FrameFacts> header = headerAt(at);
    if (!header) continue;
    if (!States(header, facts)) return FrameScan::kDisagree;
    if (++headers == kWeighedHeaders) weighedEnd = at + kParserRead + kFrameVerifySize;
  }
  return atEnd || weighedEnd < frames.size() ? FrameScan::kAgree : FrameScan::kShort;
}

}  // namespace mediaplatform::flac
