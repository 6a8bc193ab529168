// Finds the frame headers that libavformat's FLAC parser weighs.
#include "runtime/media/readers/flac/frame_scan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace mediaplatform::flac {
namespace {

// The parser chooses among the headers it holds once it holds 10, reading 1 KiB at a time.
constexpr int kWeighedHeaders = 10;
constexpr std::size_t kParserRead = 1024;
constexpr BYTE kSyncLead = 0xFF;

// The rate must match exactly, so a header that leaves its rate to STREAMINFO (0) does not match
// facts of 44100.
bool States(const std::optional<FrameFacts>& header, const FrameFacts& facts) {
  return header && header->channels == facts.channels && header->sampleRate == facts.sampleRate;
}

// The header at offset; past the end of the file, the parser reads its bytes as zeros.
std::optional<FrameFacts> HeaderAt(std::span<const BYTE> frames, std::size_t offset, bool atEnd) {
  // Starts as zeros so that a header cut by the end of the file is padded: with 5 bytes held, 12
  // zeros follow. Elsewhere only the held bytes are passed on.
  std::array<BYTE, kFrameVerifySize> header{};
  const std::size_t held = std::min(header.size(), frames.size() - offset);
  std::copy_n(frames.begin() + static_cast<std::ptrdiff_t>(offset), held, header.begin());
  return ReadFrameHeader(std::span<const BYTE>(header).first(atEnd ? header.size() : held));
}

}  // namespace

FrameScan FrameHeaderScan::Scan(std::span<const BYTE> bytes, std::uint64_t offset, bool atEnd) {
  const std::uint64_t held = offset + bytes.size();
  const auto headerAt = [&](std::uint64_t at) {
    return HeaderAt(bytes, static_cast<std::size_t>(at - offset), atEnd);
  };
  if (headers_ == 0) {
    // headers_ stays 0 here, so the next call must again bring the bytes from offset 0.
    if (held < kFrameVerifySize && !atEnd) return FrameScan::kShort;
    if (bytes.empty() || !States(headerAt(0), facts_)) return FrameScan::kDisagree;
    headers_ = 1;
    next_ = 1;
  }
  const std::uint64_t end = std::min(held, weighedEnd_);
  while (next_ + 1 < end) {
    const BYTE* from = bytes.data() + (next_ - offset);
    // The search leaves out the last byte, so the byte after a match can always be read.
    const void* lead = std::memchr(from, kSyncLead, static_cast<std::size_t>(end - 1 - next_));
    if (!lead) {
      // Stays on the last byte, which may be the first half of a sync code that the next bytes
      // complete.
      next_ = end - 1;
      break;
    }
    const std::uint64_t at =
        next_ + static_cast<std::uint64_t>(static_cast<const BYTE*>(lead) - from);
    next_ = at;
    if ((bytes[static_cast<std::size_t>(at - offset + 1)] & 0xFE) != 0xF8) {
      ++next_;
      continue;
    }
    // next_ still points at this candidate, so Resume has the next call bring it whole.
    if (!atEnd && held - at < kFrameVerifySize) return FrameScan::kShort;
    // Moves on by one byte only, as another header may start inside these bytes.
    ++next_;
    const std::optional<FrameFacts> header = headerAt(at);
    if (!header) continue;
    if (!States(header, facts_)) return FrameScan::kDisagree;
    if (++headers_ == kWeighedHeaders) weighedEnd_ = at + kParserRead + kFrameVerifySize;
  }
  // Before the tenth header weighedEnd_ is the largest value, so only the end of the file gives
  // kAgree.
  return atEnd || weighedEnd_ <= held ? FrameScan::kAgree : FrameScan::kShort;
}

}  // namespace mediaplatform::flac
