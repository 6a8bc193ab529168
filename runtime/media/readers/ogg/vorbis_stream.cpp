// Reads Vorbis headers as libavformat's Ogg demultiplexer and its Vorbis parser read them.
#include "runtime/media/readers/ogg/vorbis_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "runtime/media/readers/common/bit_reader.h"
#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/ogg/vorbis_comments.h"

namespace mediaplatform::ogg {
namespace {

constexpr std::string_view kVorbisMagic = "vorbis";
constexpr std::size_t kMagicEnd = 7;  // the packet type and "vorbis"
constexpr std::size_t kIdentificationSize = 30;
constexpr BYTE kIdentification = 1;
constexpr BYTE kComment = 3;
constexpr BYTE kSetup = 5;
// Bits of one mode at the setup header's end: its block flag, window and transform types, and
// mapping; the reverse search needs this many more bits before a mode can be read.
constexpr int kModeBits = 41;
constexpr std::size_t kSearchBits = 97;
constexpr int kMaxModes = 64;
constexpr int kLargestModeCount = 63;

bool HasMagic(std::span<const BYTE> packet) {
  return packet.size() >= kMagicEnd &&
         std::memcmp(packet.data() + 1, kVorbisMagic.data(), kVorbisMagic.size()) == 0;
}

// Appends a size in Xiph lacing: a 255 for each whole 255, then the rest.
void AppendLacing(std::vector<BYTE>& out, std::size_t size) {
  for (; size >= 255; size -= 255) out.push_back(255);
  out.push_back(static_cast<BYTE>(size));
}

}  // namespace

bool VorbisStream::ReadIdentification(std::span<const BYTE> packet) {
  if (packet.size() != kIdentificationSize) return false;
  ByteCursor cursor(packet.subspan(kMagicEnd));
  if (cursor.Le32() != 0) return false;  // the version
  channels_ = cursor.U8();
  rate_ = static_cast<std::int32_t>(cursor.Le32());
  cursor.Skip(4);  // the highest bit rate
  bitRate_ = cursor.Le32();
  cursor.Skip(4);  // the lowest
  const std::uint8_t sizes = cursor.U8();
  const unsigned small = sizes & 0x0F;
  const unsigned large = sizes >> 4;
  if (small > large || small < 6 || large > 13 || cursor.U8() != 1) return false;
  blockSizes_ = {1U << small, 1U << large};
  // Without channels or a rate libavformat reads the packets for them.
  return HasMagic(packet) && channels_ > 0 && rate_ > 0;
}

// Finds the modes at the end of the setup header by reading it backwards from its framing bit,
// taking the longest run of plausible modes whose count the bits before them state.
bool VorbisStream::ReadSetup(std::span<const BYTE> packet) {
  if (!HasMagic(packet)) return false;
  std::vector<BYTE> reversed(packet.rbegin(), packet.rend());
  BitReader bits(reversed);
  std::size_t framingBit = 0;
  while (static_cast<std::size_t>(bits.Left()) > kSearchBits) {
    if (bits.Read(1)) {
      framingBit = bits.Position();
      break;
    }
  }
  if (framingBit == 0) return false;
  int modes = 0;
  int lastCount = 0;
  while (static_cast<std::size_t>(bits.Left()) >= kSearchBits) {
    if (bits.Read(8) > 63 || bits.Read(16) || bits.Read(16)) break;
    bits.Skip(1);
    if (++modes > kMaxModes) break;
    BitReader count = bits;
    if (static_cast<int>(count.Read(6)) + 1 == modes) lastCount = modes;
  }
  if (lastCount == 0 || lastCount > kLargestModeCount) return false;
  modeLongBlocks_.assign(static_cast<std::size_t>(lastCount), false);
  const int modeBits = std::bit_width(static_cast<unsigned>(lastCount - 1));
  modeMask_ = static_cast<std::uint8_t>(((1U << std::max(modeBits, 1)) - 1) << 1);
  previousMask_ = static_cast<std::uint8_t>((modeMask_ | 1) + 1);
  BitReader again(reversed);
  again.Skip(framingBit);
  for (int mode = lastCount - 1; mode >= 0; --mode) {
    again.Skip(kModeBits - 1);
    modeLongBlocks_[static_cast<std::size_t>(mode)] = again.Read(1) != 0;
  }
  return !again.Overrun();
}

HeaderStep VorbisStream::TakeHeader(std::span<const BYTE> packet) {
  if (packet.empty()) return HeaderStep::kRefused;
  const BYTE type = packet[0];
  if (!(type & 1)) return Whole() ? HeaderStep::kData : HeaderStep::kRefused;
  // A header after the setup one, or one out of order, libavformat reads otherwise.
  if (Whole() || type > kSetup) return HeaderStep::kRefused;
  const std::size_t slot = type >> 1;
  if (seen_[slot] || (slot > 0 && !seen_[slot - 1])) return HeaderStep::kRefused;
  seen_[slot] = true;
  headers_[slot].assign(packet.begin(), packet.end());
  if (type == kIdentification)
    return ReadIdentification(packet) ? HeaderStep::kHeader : HeaderStep::kRefused;
  if (type == kComment) {
    // libavformat keeps only the vendor string of the comments that it reads.
    if (packet.size() <= 10) return HeaderStep::kHeader;
    const CommentList list = ReadCommentList(packet.subspan(kMagicEnd, packet.size() - 8));
    if (list == CommentList::kRefused) return HeaderStep::kRefused;
    if (list == CommentList::kUnreadable) return HeaderStep::kHeader;
    ByteCursor vendor(packet.subspan(kMagicEnd));
    const std::uint64_t kept = kMagicEnd + 4 + std::uint64_t{vendor.Le32()} + 4 + 1;
    if (kept >= 16 && kept < packet.size()) {
      std::vector<BYTE>& comment = headers_[slot];
      comment.resize(static_cast<std::size_t>(kept));
      std::fill(comment.end() - 5, comment.end() - 1, BYTE{0});
      comment.back() = 1;
    }
    return HeaderStep::kHeader;
  }
  if (!ReadSetup(packet)) return HeaderStep::kRefused;
  codecData_.push_back(2);
  AppendLacing(codecData_, headers_[0].size());
  AppendLacing(codecData_, headers_[1].size());
  for (const std::vector<BYTE>& header : headers_)
    codecData_.insert(codecData_.end(), header.begin(), header.end());
  return HeaderStep::kHeader;
}

StreamLayout VorbisStream::MediaType() const {
  return WaveFormatStream({.formatTag = kWaveFormatVorbis,
                           .channels = channels_,
                           .sampleRate = rate_,
                           .bitsPerSample = 0,
                           .bytesPerSecond = bitRate_ / 8,
                           .blockAlign = 0,
                           .codecData = codecData_});
}

std::optional<std::int64_t> VorbisStream::PageSamples(
    std::span<const std::span<const BYTE>> packets) const {
  std::uint32_t previous = blockSizes_[0];
  std::int64_t samples = 0;
  for (const std::span<const BYTE> packet : packets) {
    if (packet.empty() || (packet[0] & 1)) return std::nullopt;
    const std::size_t mode =
        modeLongBlocks_.size() == 1 ? 0 : static_cast<std::size_t>((packet[0] & modeMask_) >> 1);
    if (mode >= modeLongBlocks_.size()) return std::nullopt;
    if (modeLongBlocks_[mode]) previous = blockSizes_[(packet[0] & previousMask_) ? 1 : 0];
    const std::uint32_t current = blockSizes_[modeLongBlocks_[mode] ? 1 : 0];
    samples += (previous + current) >> 2;
    previous = current;
  }
  return samples;
}

}  // namespace mediaplatform::ogg
