// Makes the media type of an audio track: FORMAT_WaveFormatEx with the wave tag that
// libavformat's RIFF tables give the codec, or the WAVEFORMATEX of A_MS/ACM.
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/mkv/codec_table.h"
#include "runtime/media/readers/mkv/track_media_type.h"

namespace mediaplatform::mkv {
namespace {

constexpr std::string_view kAcmCodecId = "A_MS/ACM";
constexpr double kFallbackSamplingFrequency = 8000;

// A_MS/ACM's WAVEFORMAT, and the WAVEFORMATEX that holds its cbSize.
constexpr std::size_t kWaveFormatSize = 14;
constexpr std::size_t kWaveFormatExSize = 18;

// The tags that libavformat's wave tables name a codec for, whatever the sample size.
constexpr std::array<WORD, 12> kAcmTags = {
    kWaveFormatMsAdpcm, kWaveFormatAlaw,       kWaveFormatMulaw,    kWaveFormatImaAdpcm,
    kWaveFormatMpeg,    kWaveFormatMpegLayer3, kWaveFormatAac,      kWaveFormatWma1,
    kWaveFormatWma2,    kWaveFormatWmaPro,     kWaveFormatDolbyAc3, kWaveFormatDts};

// FLAC's STREAMINFO: the marker "fLaC", a block header and the block's 34 bytes.
constexpr std::size_t kFlacMarkerSize = 4;
constexpr std::size_t kFlacBlockHeaderSize = 4;
constexpr std::size_t kFlacStreamInfoSize = 34;
constexpr BYTE kFlacBlockTypeMask = 0x7F;
constexpr BYTE kFlacVorbisComment = 4;
constexpr std::string_view kChannelMaskTag = "WAVEFORMATEXTENSIBLE_CHANNEL_MASK";

// The sampling frequencies of MPEG-4 audio, by index, as libavformat's table holds them.
constexpr std::array<int, 16> kMpeg4SampleRates = {96000, 88200, 64000, 48000, 44100, 32000,
                                                   24000, 22050, 16000, 12000, 11025, 8000,
                                                   7350,  0,     0,     0};
constexpr std::array<std::string_view, 3> kAacProfiles = {"MAIN", "LC", "SSR"};
// The extension that an SBR CodecID adds to the two bytes of the AudioSpecificConfig.
constexpr BYTE kSbrSyncHigh = 0x56;
constexpr BYTE kSbrSyncLow = 0xE5;

int SampleRateIndex(int rate) {
  return static_cast<int>(std::ranges::find(kMpeg4SampleRates, rate) - kMpeg4SampleRates.begin());
}

// The AudioSpecificConfig that libavformat makes for AAC without private data: the profile
// from the CodecID, the rate's index and the channels, and an SBR extension with the output
// rate's index when the CodecID names SBR.
std::vector<BYTE> AacConfig(std::string_view codecId, double rate, double outputRate,
                            std::uint64_t channels) {
  const auto profile = std::ranges::find_if(kAacProfiles, [&](std::string_view name) {
    return codecId.find(name) != std::string_view::npos;
  });
  const int objectType = static_cast<int>(profile - kAacProfiles.begin()) + 1;
  const int index = SampleRateIndex(static_cast<int>(rate));
  std::vector<BYTE> config = {
      static_cast<BYTE>(objectType << 3 | (index & 0x0E) >> 1),
      static_cast<BYTE>((index & 0x01) << 7 | static_cast<unsigned>(channels << 3))};
  if (codecId.find("SBR") != std::string_view::npos) {
    const int outputIndex = SampleRateIndex(static_cast<int>(outputRate));
    config.insert(config.end(),
                  {kSbrSyncHigh, kSbrSyncLow, static_cast<BYTE>(0x80 | outputIndex << 3)});
  }
  return config;
}

bool MentionsChannelMask(std::span<const BYTE> block) {
  const std::string_view text(reinterpret_cast<const char*>(block.data()), block.size());
  const auto found = std::ranges::search(text, kChannelMaskTag, [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == b;
  });
  return !found.empty();
}

// Returns FLAC's codec data as libavformat keeps it, STREAMINFO alone, or none when the private
// data is not one; false when a later comment states a channel mask, which would set the
// channels.
bool FlacCodecData(std::span<const BYTE> priv, std::span<const BYTE>& codecData) {
  constexpr std::size_t kHeadSize = kFlacMarkerSize + kFlacBlockHeaderSize + kFlacStreamInfoSize;
  if (priv.size() < kHeadSize || (priv[kFlacMarkerSize] & kFlacBlockTypeMask) != 0) {
    codecData = {};
    return true;
  }
  codecData = priv.subspan(kFlacMarkerSize + kFlacBlockHeaderSize, kFlacStreamInfoSize);
  ByteCursor blocks(priv.subspan(kHeadSize));
  while (blocks.Has(kFlacBlockHeaderSize)) {
    const std::uint32_t header = blocks.Be32();
    const std::size_t size = header & 0xFFFFFF;
    if (!blocks.Has(size)) break;
    const std::span<const BYTE> block = blocks.Take(size);
    if ((header >> 24 & kFlacBlockTypeMask) == kFlacVorbisComment && MentionsChannelMask(block))
      return false;
  }
  return true;
}

bool AcmTagKnown(WORD tag, std::uint32_t bits) {
  if (tag == kWaveFormatPcm) return bits == 8 || bits == 16 || bits == 24 || bits == 32;
  if (tag == kWaveFormatIeeeFloat) return bits == 32 || bits == 64;
  return std::ranges::find(kAcmTags, tag) != kAcmTags.end();
}

// A_MS/ACM: the WAVEFORMATEX's tag, channels, byte rate, block and sample sizes and codec data
// (or what follows it in the private data when it states none), the track's sampling frequency.
TrackMediaType AcmMediaType(const TrackEntry& track, AudioFacts audio) {
  const std::span<const BYTE> priv = track.codecPrivate;
  if (priv.size() < kWaveFormatSize || priv.size() == kWaveFormatSize + 1) return UnknownTrack{};
  ByteCursor fields(priv);
  audio.formatTag = fields.Le16();
  const WORD channels = fields.Le16();
  const std::uint32_t rate = fields.Le32();
  audio.bytesPerSecond = fields.Le32();
  audio.blockAlign = fields.Le16();
  audio.bitsPerSample = priv.size() == kWaveFormatSize ? 8 : fields.Le16();
  if (audio.formatTag == kWaveFormatExtensible || audio.formatTag == kWaveFormatXma2 || rate == 0 ||
      rate > INT_MAX ||
      !AcmTagKnown(audio.formatTag, static_cast<std::uint32_t>(audio.bitsPerSample)))
    return UnknownTrack{};
  if (channels != 0) audio.channels = channels;
  if (audio.bitsPerSample == 0)
    audio.bitsPerSample = static_cast<std::int64_t>(track.audio.bitDepth);
  audio.codecData = {};
  if (priv.size() >= kWaveFormatExSize) {
    const std::size_t stated =
        std::min<std::size_t>(fields.Le16(), priv.size() - kWaveFormatExSize);
    const std::span<const BYTE> rest = priv.subspan(kWaveFormatExSize);
    audio.codecData = stated > 0 ? rest.first(stated) : rest;
  }
  return WaveFormatStream(audio);
}

}  // namespace

TrackMediaType AudioMediaTypeOf(const TrackEntry& track) {
  const TrackAudio& stated = track.audio;
  double rate = stated.samplingFrequency;
  if (std::isnan(rate) || rate < 0 || rate > INT_MAX) rate = kFallbackSamplingFrequency;
  const double outputRate =
      stated.outputSamplingFrequency == 0 ? rate : stated.outputSamplingFrequency;
  // libavformat completes a stream of no rate or channels from its packets.
  if (!(outputRate >= 1 && outputRate < static_cast<double>(INT_MAX) + 1) || stated.channels == 0 ||
      stated.channels > INT_MAX || stated.bitDepth > INT_MAX)
    return UnknownTrack{};
  AudioFacts audio{.channels = static_cast<std::int64_t>(stated.channels),
                   .sampleRate = static_cast<std::int64_t>(outputRate),
                   .bitsPerSample = static_cast<std::int64_t>(stated.bitDepth),
                   .codecData = track.codecPrivate};
  if (*track.codecId == kAcmCodecId && track.codecPrivate.size() >= kWaveFormatSize)
    return AcmMediaType(track, audio);

  const CodecRow* codec = FindCodec(*track.codecId);
  if (!codec) return UnknownTrack{};
  audio.formatTag = static_cast<WORD>(codec->code);
  switch (codec->kind) {
    case CodecKind::kAudio:
      return WaveFormatStream(audio);
    case CodecKind::kAac:
      if (track.codecPrivate.empty()) {
        const std::vector<BYTE> config =
            AacConfig(*track.codecId, rate, outputRate, stated.channels);
        audio.codecData = config;
        return WaveFormatStream(audio);
      }
      return WaveFormatStream(audio);
    case CodecKind::kFlac:
      if (!FlacCodecData(track.codecPrivate, audio.codecData)) return UnknownTrack{};
      return WaveFormatStream(audio);
    default:
      return UnknownTrack{};
  }
}

}  // namespace mediaplatform::mkv
