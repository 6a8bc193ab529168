// Reads the fixed fields and the child boxes of an audio sample entry, in the ISO layout and in
// QuickTime's sound description versions 1 and 2.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/mp4/box_format.h"
#include "runtime/media/readers/mp4/elementary_descriptor.h"
#include "runtime/media/readers/mp4/mpeg4_audio_config.h"
#include "runtime/media/readers/mp4/sample_entry.h"

namespace mediaplatform::mp4 {
namespace {

// QuickTime's version 1 adds four 32-bit fields; version 2 replaces the rate and channels.
constexpr std::size_t kVersion1Fields = 16;

constexpr int kObjectAac = 0x40;
constexpr int kObjectMpeg2AacMain = 0x66;
constexpr int kObjectMpeg2AacSsr = 0x68;
constexpr int kObjectMpeg2Audio = 0x69;
constexpr int kObjectMpeg1Audio = 0x6B;

// Channels of each AC-3 audio coding mode, before the low-frequency channel.
constexpr std::array<int, 8> kAc3Channels = {2, 1, 2, 3, 3, 4, 4, 5};

// An uncompressed sample format: its kind decides the wave format tag, its size the bits.
enum class Pcm { kUnsigned, kSigned, kFloat, kMulaw, kAlaw };
struct PcmEntry {
  std::uint32_t code;
  Pcm kind;
  int bits;
};
constexpr std::array kPcmEntries = {
    PcmEntry{Fourcc("raw "), Pcm::kUnsigned, 8}, PcmEntry{Fourcc("twos"), Pcm::kSigned, 16},
    PcmEntry{Fourcc("sowt"), Pcm::kSigned, 16},  PcmEntry{Fourcc("in24"), Pcm::kSigned, 24},
    PcmEntry{Fourcc("in32"), Pcm::kSigned, 32},  PcmEntry{Fourcc("fl32"), Pcm::kFloat, 32},
    PcmEntry{Fourcc("fl64"), Pcm::kFloat, 64},   PcmEntry{Fourcc("ulaw"), Pcm::kMulaw, 8},
    PcmEntry{Fourcc("alaw"), Pcm::kAlaw, 8}};

// The sample format after the entry's sample size has its say, as libavformat reads it: 8-bit
// entries of 16 bits are 16-bit, 16-bit entries of 8, 24 or 32 bits take that size.
PcmEntry SizedPcm(PcmEntry pcm, int sampleSize) {
  if (pcm.kind == Pcm::kUnsigned && sampleSize == 16) return {pcm.code, Pcm::kSigned, 16};
  if (pcm.kind == Pcm::kSigned && pcm.bits == 16 &&
      (sampleSize == 8 || sampleSize == 24 || sampleSize == 32))
    pcm.bits = sampleSize;
  return pcm;
}

// The wave format tag of a sample format: integers of either byte order are PCM to the
// platform, floats of either byte order IEEE float, and the companded formats their own.
WORD PcmTag(const PcmEntry& pcm) {
  switch (pcm.kind) {
    case Pcm::kUnsigned:
    case Pcm::kSigned:
      return kWaveFormatPcm;
    case Pcm::kFloat:
      return kWaveFormatIeeeFloat;
    case Pcm::kMulaw:
      return kWaveFormatMulaw;
    case Pcm::kAlaw:
      return kWaveFormatAlaw;
  }
  return kWaveFormatUnknown;
}

// Takes the facts of an `esds` box; false for a codec or configuration this reader does not
// know as a whole.
bool ReadEsds(std::span<const BYTE> body, AudioEntry& audio) {
  const std::optional<DecoderConfig> config = ReadDecoderConfig(body);
  if (!config) return false;
  if (config->objectType == kObjectMpeg2Audio || config->objectType == kObjectMpeg1Audio) {
    audio.formatTag = kWaveFormatMpegLayer3;
    return true;
  }
  const bool aac = config->objectType == kObjectAac || (config->objectType >= kObjectMpeg2AacMain &&
                                                        config->objectType <= kObjectMpeg2AacSsr);
  if (!aac) return false;
  const std::optional<AacConfig> output = ReadAacConfig(config->specificInfo);
  if (!output) return false;
  audio.formatTag = kWaveFormatAac;
  audio.channels = output->channels;
  audio.sampleRate = output->sampleRate;
  audio.codecData = config->specificInfo;
  return true;
}

// Takes the channels of an AC-3 (`dac3`) or E-AC-3 (`dec3`) specific box.
bool ReadAc3Channels(std::span<const BYTE> body, bool enhanced, AudioEntry& audio) {
  ByteCursor fields(body);
  if (enhanced) fields.Skip(2);  // data rate and substream count
  const std::uint32_t info = fields.Be24();
  if (!fields.Ok()) return false;
  const int shift = enhanced ? 9 : 11;
  const auto mode = (info >> shift) & 0x7;
  const auto lowFrequency = (info >> (shift - 1)) & 0x1;
  audio.channels = kAc3Channels[mode] + static_cast<int>(lowFrequency);
  return true;
}

// Reads QuickTime's version 2 rate, channels and sample size; false when they are not all there
// or do not fit.
bool ReadVersion2Fields(ByteCursor& fields, AudioEntry& audio, int& sampleSize) {
  fields.Skip(4);  // the size of the structure
  const double rate = std::bit_cast<double>(fields.Be64());
  const std::uint32_t channels = fields.Be32();
  fields.Skip(4);  // always 0x7F000000
  const std::uint32_t bits = fields.Be32();
  fields.Skip(12);  // format flags, bytes per frame, samples per frame
  if (!fields.Ok()) return false;
  if (!std::isfinite(rate) || rate < 0 || rate >= std::numeric_limits<int>::max()) return false;
  if (channels > 0x7FFFFFFF || bits > 0x7FFFFFFF) return false;
  audio.sampleRate = static_cast<int>(rate);
  audio.channels = static_cast<int>(channels);
  sampleSize = static_cast<int>(bits);
  return true;
}

// What the child boxes of an entry have said so far.
struct EntryState {
  AudioEntry& audio;
  std::optional<PcmEntry> pcm;
  std::uint32_t codec;
  bool configured;  // an `mp4a` entry needs its decoder configuration
};

// Reads the child boxes: the decoder configuration, the AC-3 channels, and QuickTime's `wave`
// box, which holds the same boxes.
bool ReadChildren(std::span<const BYTE> children, bool insideWave, EntryState& state) {
  HeldBoxWalk walk(kBoxFormat, children);
  for (HeldElement child; (child = walk.Next()).step != Step::kEnd;) {
    if (child.step != Step::kElement) return false;
    const std::uint32_t type = child.type;
    if (state.codec == Fourcc("mp4a") && type == Fourcc("esds") && !state.configured) {
      if (!ReadEsds(child.body, state.audio)) return false;
      state.configured = true;
    } else if ((state.codec == Fourcc("ac-3") && type == Fourcc("dac3")) ||
               (state.codec == Fourcc("ec-3") && type == Fourcc("dec3"))) {
      if (!ReadAc3Channels(child.body, state.codec == Fourcc("ec-3"), state.audio)) return false;
    } else if (type == Fourcc("wave") && !insideWave) {
      // libavformat skips a `wave` box of no more than a box header.
      if (child.body.size() > 8 && !ReadChildren(child.body, true, state)) return false;
    } else if (insideWave && (type == Fourcc("frma") || type == Fourcc("enda") ||
                              type == Fourcc("mp4a") || type == 0)) {
      // The original format of a plain entry, the byte order of its samples, which does not
      // change their tag, the empty `mp4a` atom that QuickTime's writers put before an AAC
      // entry's `esds`, and the list's terminator: libavformat passes over each.
      continue;
    } else if (!IsNeutralEntryChild(type)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<AudioEntry> ReadAudioEntry(std::span<const BYTE> entry, const SoundContext& file) {
  ByteCursor fields(entry);
  fields.Skip(4);  // size
  const std::uint32_t code = fields.Code();
  fields.Skip(8);  // reserved, data reference index
  const int version = fields.Be16();
  fields.Skip(6);  // revision, vendor
  AudioEntry audio{.formatTag = kWaveFormatUnknown,
                   .channels = fields.Be16(),
                   .sampleRate = 0,
                   .bitsPerSample = 0,
                   .codecData = {}};
  int sampleSize = fields.Be16();
  fields.Skip(4);  // compression ID, packet size
  audio.sampleRate = static_cast<int>(fields.Be32() >> 16);
  if (!fields.Ok()) return std::nullopt;

  const bool quickTimeFields =
      !file.isoFile || file.quickTimeCompatible || (file.descriptionVersion == 0 && version > 0);
  if (quickTimeFields && version == 1) fields.Skip(kVersion1Fields);
  if (quickTimeFields && version == 2 && !ReadVersion2Fields(fields, audio, sampleSize))
    return std::nullopt;
  const std::span<const BYTE> children = fields.Rest();
  if (!fields.Ok()) return std::nullopt;

  const auto* pcm = std::ranges::find(kPcmEntries, code, &PcmEntry::code);
  EntryState state{
      .audio = audio, .pcm = std::nullopt, .codec = code, .configured = code != Fourcc("mp4a")};
  if (pcm != kPcmEntries.end())
    state.pcm = SizedPcm(*pcm, sampleSize);
  else if (code != Fourcc("mp4a") && code != Fourcc("ac-3") && code != Fourcc("ec-3"))
    return std::nullopt;
  if (code == Fourcc("ac-3") || code == Fourcc("ec-3")) audio.formatTag = kWaveFormatDolbyAc3;
  audio.bitsPerSample = sampleSize;

  if (!ReadChildren(children, false, state) || !state.configured) return std::nullopt;
  if (state.pcm) {
    audio.formatTag = PcmTag(*state.pcm);
    // libavformat sets the format's sample size only where a frame of every channel's sample
    // fits a signed 32-bit count of bytes, and keeps the entry's otherwise.
    const std::optional<std::int64_t> frameBytes =
        CheckedMultiply<std::int64_t>(state.pcm->bits / 8, audio.channels);
    if (frameBytes && *frameBytes <= std::numeric_limits<int>::max())
      audio.bitsPerSample = state.pcm->bits;
  }
  if (audio.sampleRate == 0 && file.mediaTimescale > 1 &&
      file.mediaTimescale <= static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
    audio.sampleRate = static_cast<int>(file.mediaTimescale);
  if (audio.channels <= 0 || audio.sampleRate <= 0) return std::nullopt;
  return audio;
}

bool IsNeutralEntryChild(std::uint32_t type) {
  // A channel layout box (`chan`) names the channels' positions; libavformat lets it change
  // the count only of an entry that gives none, which this reader does not take.
  constexpr std::array kNeutral = {Fourcc("btrt"), Fourcc("chan"), Fourcc("colr"), Fourcc("fiel"),
                                   Fourcc("clap"), Fourcc("clli"), Fourcc("mdcv"), Fourcc("SmDm"),
                                   Fourcc("CoLL"), Fourcc("st3d"), Fourcc("sv3d"), Fourcc("dvcC"),
                                   Fourcc("dvvC"), Fourcc("dvwC"), Fourcc("vpcC"), Fourcc("free"),
                                   Fourcc("skip")};
  return std::ranges::find(kNeutral, type) != kNeutral.end();
}

}  // namespace mediaplatform::mp4
