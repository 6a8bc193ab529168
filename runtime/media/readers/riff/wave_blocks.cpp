// The block structure of WAV audio formats.
#include "runtime/media/readers/riff/wave_blocks.h"

#include <algorithm>
#include <array>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/riff/wave_format_fields.h"

namespace mediaplatform::riff {
namespace {

constexpr std::array<WORD, 4> kPcmLikeTags = {kWaveFormatPcm, kWaveFormatIeeeFloat, kWaveFormatAlaw,
                                              kWaveFormatMulaw};

bool IsPcmLikeTag(WORD tag) { return std::ranges::find(kPcmLikeTags, tag) != kPcmLikeTags.end(); }

// Returns whether an extensible format's SubFormat is that of a PCM-like tag.
bool HasPcmLikeSubFormat(std::span<const BYTE> waveFormat) {
  ByteCursor fields(waveFormat);
  // The WAVEFORMATEX, then WAVEFORMATEXTENSIBLE's wValidBitsPerSample and dwChannelMask.
  fields.Skip(sizeof(WAVEFORMATEX) + sizeof(WORD) + sizeof(DWORD));
  GUID subFormat{
      .Data1 = fields.Le32(), .Data2 = fields.Le16(), .Data3 = fields.Le16(), .Data4 = {}};
  std::ranges::copy(fields.Take(sizeof(subFormat.Data4)), subFormat.Data4);
  if (!fields.Ok()) return false;
  return std::ranges::any_of(
      kPcmLikeTags, [&](WORD tag) { return IsEqualGUID(subFormat, FourccGuid(tag)) != 0; });
}

// Returns the samples of each channel in a block of header bytes per channel, each holding
// headerSamples of them, followed by codes of bitsPerCode bits.
std::optional<std::uint32_t> AdpcmSamples(const WAVEFORMATEX& format, std::uint32_t headerBytes,
                                          std::uint32_t headerSamples, std::uint32_t bitsPerCode) {
  const std::uint32_t channels = format.nChannels;
  if (channels == 0 || format.nBlockAlign <= headerBytes * channels) return std::nullopt;
  return (format.nBlockAlign - headerBytes * channels) * 8 / (bitsPerCode * channels) +
         headerSamples;
}

}  // namespace

std::optional<std::uint32_t> SamplesPerBlock(std::span<const BYTE> waveFormat) {
  if (waveFormat.size() < sizeof(WAVEFORMATEX)) return std::nullopt;
  const WAVEFORMATEX format = WaveFormatFields(waveFormat);
  if (format.nBlockAlign == 0) return std::nullopt;
  if (IsPcmLikeTag(format.wFormatTag)) return 1;
  if (format.wFormatTag == kWaveFormatExtensible) {
    if (HasPcmLikeSubFormat(waveFormat)) return 1;
    return std::nullopt;
  }
  // Each channel's block header: a 16-bit sample, a step index and a reserved byte, then 4-bit
  // (or 3-bit) codes.
  if (format.wFormatTag == kWaveFormatImaAdpcm &&
      (format.wBitsPerSample == 3 || format.wBitsPerSample == 4))
    return AdpcmSamples(format, 4, 1, format.wBitsPerSample);
  // Each channel's block header: a predictor, a 16-bit delta and two 16-bit samples, then 4-bit
  // codes.
  if (format.wFormatTag == kWaveFormatMsAdpcm) return AdpcmSamples(format, 7, 2, 4);
  return std::nullopt;
}

std::optional<std::uint64_t> SamplesInBlocks(std::uint64_t bytes, std::uint32_t blockAlign,
                                             std::uint32_t perBlock) {
  const std::optional<std::uint64_t> whole =
      CheckedMultiply<std::uint64_t>(bytes / blockAlign, perBlock);
  const std::uint64_t partial = bytes % blockAlign * perBlock / blockAlign;  // below 2^48
  return whole ? CheckedAdd(*whole, partial) : std::nullopt;
}

}  // namespace mediaplatform::riff
