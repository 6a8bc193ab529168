#include "runtime/media/readers/tta/stream_header.h"

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/tta/tta_crc.h"

namespace mediaplatform::tta {
namespace {

constexpr std::uint16_t kSimpleFormat = 1;
constexpr std::uint16_t kEncryptedFormat = 2;
constexpr std::uint32_t kMaxSampleRate = 1'000'000;
constexpr std::size_t kCrcOffset = kStreamHeaderSize - 4;
// The demuxer refuses a count of frames whose seek table of four bytes each would not fit an
// int with its CRC.
constexpr std::uint64_t kMaxFrames = (std::uint64_t{0x7FFFFFFF} - 4) / 4 - 1;

// The frames that libavformat counts: whole frames of rate * 256 / 245 samples, and one more
// for the samples left over.
std::uint64_t FrameCount(std::uint32_t samples, std::uint32_t sampleRate) {
  const std::uint64_t frameSamples = std::uint64_t{sampleRate} * 256 / 245;
  return samples / frameSamples + (samples % frameSamples != 0 ? 1 : 0);
}

}  // namespace

std::optional<StreamHeader> ReadStreamHeader(std::span<const BYTE, kStreamHeaderSize> bytes) {
  ByteCursor fields(bytes);
  const std::uint32_t marker = fields.Code();
  const std::uint16_t format = fields.Le16();
  StreamHeader header;
  header.channels = fields.Le16();
  header.bitsPerSample = fields.Le16();
  header.sampleRate = fields.Le32();
  header.samples = fields.Le32();
  const std::uint32_t crc = fields.Le32();
  if (!fields.Ok() || marker != Fourcc("TTA1") ||
      (format != kSimpleFormat && format != kEncryptedFormat) || header.channels == 0 ||
      header.bitsPerSample == 0 || header.sampleRate == 0 || header.sampleRate > kMaxSampleRate ||
      header.samples == 0)
    return std::nullopt;
  TtaCrc computed;
  computed.Update(bytes.first(kCrcOffset));
  if (computed.Value() != crc) return std::nullopt;
  const std::uint64_t frames = FrameCount(header.samples, header.sampleRate);
  if (frames > kMaxFrames) return std::nullopt;
  header.frames = static_cast<std::uint32_t>(frames);
  return header;
}

}  // namespace mediaplatform::tta
