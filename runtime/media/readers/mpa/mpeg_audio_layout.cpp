// Reads an MPEG audio file as libavformat's MP3 demuxer and parser do: its tags, the probe's
// evidence, the VBR header, the frames.
#include "runtime/media/readers/mpa/mpeg_audio_layout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/id3v2_tag.h"
#include "runtime/media/readers/common/read_ahead_source.h"
#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/common/shortage_status.h"
#include "runtime/media/readers/common/stream_media_type.h"
#include "runtime/media/readers/common/wave_format_tags.h"
#include "runtime/media/readers/mpa/frame_header.h"
#include "runtime/media/readers/mpa/frame_walk.h"
#include "runtime/media/readers/mpa/frames_held.h"
#include "runtime/media/readers/mpa/id3v2_pictures.h"
#include "runtime/media/readers/mpa/mpa_limits.h"
#include "runtime/media/readers/mpa/probe_score.h"
#include "runtime/media/readers/mpa/stream_analysis.h"
#include "runtime/media/readers/mpa/vbr_header.h"

namespace mediaplatform {
namespace {

using namespace mpa;

constexpr BYTE kExtendedHeaderFlag = 0x40;
constexpr BYTE kFooterFlag = 0x10;
constexpr BYTE kVersionWithFooter = 4;

// Where the ID3v2 tags at the file's start end, each passed over by its header as libavformat
// passes over it, and the size of the first (0 for none); none when libavformat's reader and
// its probe would disagree on a tag's end (a footer that a tag of another version announces, or
// one after an extended header that libavformat may refuse before it reaches the footer), or
// one runs past the file.
struct Tags {
  std::uint64_t first = 0;
  std::uint64_t end = 0;
  bool mayHoldPicture = false;
};
std::optional<Tags> PassTags(ElementReader& reader) {
  Tags tags;
  while (reader.Size() - tags.end >= kId3v2HeaderSize) {
    std::array<BYTE, kId3v2HeaderSize> header;
    if (!reader.Read(tags.end, header)) return std::nullopt;
    const std::optional<std::uint64_t> size = Id3v2TagSize(header);
    if (!size) break;
    const BYTE version = header[3];
    const BYTE flags = header[5];
    if ((flags & kFooterFlag) && (version != kVersionWithFooter || (flags & kExtendedHeaderFlag)))
      return std::nullopt;
    if (!reader.TakeHeader() || *size > reader.Size() - tags.end) return std::nullopt;
    if (tags.end == 0) tags.first = *size;
    tags.mayHoldPicture = tags.mayHoldPicture || TagMayHoldPicture(reader, tags.end, header);
    tags.end += *size;
  }
  return tags;
}

// a * b / c rounded to nearest with halves up, as libavformat rescales; none when it does not
// fit.
std::optional<std::int64_t> Rescaled(std::int64_t a, std::int64_t b, std::int64_t c) {
  const std::optional<std::int64_t> product = CheckedMultiply(a, b);
  const std::optional<std::int64_t> rounded = product ? CheckedAdd(*product, c / 2) : std::nullopt;
  if (!rounded || c <= 0) return std::nullopt;
  return *rounded / c;
}

// The stream's bit rate from a VBR header's counts of bytes and frames, which the parser then
// keeps, or 0 where libavformat takes none from it.
std::int64_t StatedBitRate(const VbrHeader& vbr, const FrameHeader& frame) {
  if (vbr.bytes == 0 || vbr.frames == 0 || vbr.constant) return 0;
  return Rescaled(vbr.bytes, std::int64_t{8} * frame.sampleRate,
                  std::int64_t{vbr.frames} * frame.samples)
      .value_or(0);
}

// The duration of the frames that a VBR header counts, each of the samples of its own frame.
std::optional<REFERENCE_TIME> CountedDuration(std::uint32_t frames, const FrameHeader& frame) {
  return ReferenceTimeInWholeMicroseconds(std::uint64_t{frames} * frame.samples,
                                          static_cast<std::uint64_t>(frame.sampleRate));
}

// libavformat's time base for an attached picture.
constexpr std::int64_t kPictureTicksPerSecond = 90'000;

// libavformat's estimate of the duration from the bytes of the packets and the bit rate at the
// end of its look, in the stream's time base and in an attached picture's, each back in
// microseconds.
struct BitRateEstimate {
  REFERENCE_TIME stream;
  REFERENCE_TIME picture;
};
std::optional<BitRateEstimate> EstimateFromBitRate(const FrameWalk& walk, std::uint64_t bytes) {
  const std::optional<std::int64_t> bits = CheckedMultiply<std::int64_t>(
      static_cast<std::int64_t>(std::min<std::uint64_t>(bytes, INT64_MAX)), 8);
  const std::optional<std::int64_t> ticks =
      bits ? Rescaled(*bits, kTicksPerSecond, walk.lookBitRate) : std::nullopt;
  const std::optional<std::int64_t> pictureTicks =
      bits ? Rescaled(*bits, kPictureTicksPerSecond, walk.lookBitRate) : std::nullopt;
  if (!ticks || !pictureTicks) return std::nullopt;
  const std::optional<REFERENCE_TIME> stream =
      ReferenceTimeInWholeMicroseconds(static_cast<std::uint64_t>(*ticks), kTicksPerSecond);
  const std::optional<REFERENCE_TIME> picture = ReferenceTimeInWholeMicroseconds(
      static_cast<std::uint64_t>(*pictureTicks), kPictureTicksPerSecond);
  if (!stream || !picture) return std::nullopt;
  return BitRateEstimate{*stream, *picture};
}

// The duration that libavformat estimates, checked against the count of every frame: the
// count's wins when the two differ by more than a frame. An attached picture's stream gets the
// estimate in its own time base, and the file the longer of the two: the reader does not know
// whether libavformat makes the stream of a picture frame, so the file is not taken where that
// would change the answer.
std::optional<REFERENCE_TIME> EstimatedDuration(const FrameWalk& walk, std::uint64_t bytes,
                                                bool mayHoldPicture) {
  const std::optional<BitRateEstimate> estimate = EstimateFromBitRate(walk, bytes);
  const std::optional<REFERENCE_TIME> measured =
      ReferenceTimeRoundedToNearest(walk.ticks, 1, kTicksPerSecond);
  const std::optional<REFERENCE_TIME> longest =
      ReferenceTimeRoundedToNearest(walk.longestTicks, 1, kTicksPerSecond);
  if (!estimate || !measured || !longest) return std::nullopt;
  const auto checked = [&](REFERENCE_TIME stated) {
    return std::llabs(*measured - stated) <= *longest ? stated : *measured;
  };
  const REFERENCE_TIME duration = checked(estimate->stream);
  if (mayHoldPicture && checked(std::max(estimate->stream, estimate->picture)) != duration)
    return std::nullopt;
  return duration;
}

// The estimate alone, which libavformat gives a file larger than its budget lets it count.
std::optional<REFERENCE_TIME> UncheckedEstimate(const FrameWalk& walk, std::uint64_t bytes,
                                                bool mayHoldPicture) {
  const std::optional<BitRateEstimate> estimate = EstimateFromBitRate(walk, bytes);
  if (!estimate || (mayHoldPicture && estimate->picture > estimate->stream)) return std::nullopt;
  return estimate->stream;
}

HRESULT ReadLayout(ByteSource& direct, ContainerLayout& layout) {
  ReadAheadSource file(direct);
  ReadBudget budget = kProbeBudget;
  ElementReader reader(file, budget);
  const std::optional<Tags> tags = PassTags(reader);
  if (!tags || !ProbeTakesMpegAudio(reader, tags->first)) return VFW_E_UNKNOWN_FILE_TYPE;

  const std::uint64_t base = tags->end;
  std::vector<BYTE> lead(
      static_cast<std::size_t>(std::min<std::uint64_t>(kVbrHeaderReach, reader.Size() - base)));
  if (lead.size() < kFrameHeaderSize || !reader.Read(base, lead)) return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<FrameHeader> first = ReadFrameHeader(ByteCursor(lead).Be32());
  if (!first) return VFW_E_UNKNOWN_FILE_TYPE;
  std::optional<VbrHeader> found;
  if (first->layer == 3)
    found = ReadVbrHeader(*first, lead, reader.Size() - base - kFrameHeaderSize);
  const bool hasVbr = found.has_value();
  const VbrHeader vbr = found.value_or(VbrHeader{});
  // A header that states the bytes but no frames leaves libavformat to estimate past it.
  if (hasVbr && (vbr.frames == 0 || first->size > reader.Size() - base))
    return VFW_E_UNKNOWN_FILE_TYPE;

  const std::uint64_t begin = hasVbr ? base + first->size : base;
  // Without a frame count libavformat checks its estimate by counting every frame where its
  // read budget lets it read them all, and gives the estimate alone where the file is larger
  // than the budget.
  const bool counted = !hasVbr && reader.Size() <= kCountedFileBytes;
  const bool estimated = !hasVbr && reader.Size() > kMeasuredBytes;
  if (!hasVbr && !counted && !estimated) return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<FrameWalk> walk =
      WalkFrames(reader, begin, hasVbr ? StatedBitRate(vbr, *first) : 0, counted);
  if (!walk) return VFW_E_UNKNOWN_FILE_TYPE;
  // The VBR header's frame times the stream: it must be of the stream's kind.
  const FrameHeader& audio = walk->first;
  if (hasVbr && (first->layer != audio.layer || first->sampleRate != audio.sampleRate ||
                 first->lowRate != audio.lowRate || first->channels != audio.channels))
    return VFW_E_UNKNOWN_FILE_TYPE;

  // A file cut short keeps the header that counts the whole stream: it lasts as long as the
  // frames that it still holds.
  const std::optional<REFERENCE_TIME> duration =
      hasVbr      ? CountedDuration(FramesHeld(vbr, *first, *walk, reader.Size() - base), *first)
      : estimated ? UncheckedEstimate(*walk, reader.Size() - begin, tags->mayHoldPicture)
                  : EstimatedDuration(*walk, reader.Size() - begin, tags->mayHoldPicture);
  if (!duration) return VFW_E_UNKNOWN_FILE_TYPE;
  layout.containerSubtype = MEDIASUBTYPE_MPEG1Audio;
  layout.splitterName = u"MPEG-I Stream Splitter";
  layout.readsFileItself = false;
  layout.streams = {WaveFormatStream(
      AudioFacts{.formatTag = audio.layer == 3 ? kWaveFormatMpegLayer3 : kWaveFormatMpeg,
                 .channels = audio.channels,
                 .sampleRate = audio.sampleRate,
                 .bitsPerSample = 0,
                 .bytesPerSecond = (counted ? walk->bitRate : walk->lookBitRate) / 8,
                 .blockAlign = 0,
                 .codecData = {}})};
  layout.duration = duration;
  return S_OK;
}

}  // namespace

HRESULT ReadMpegAudioLayout(ByteSource& source, ContainerLayout& layout) {
  return ShortageAsStatus([&] { return ReadLayout(source, layout); });
}

}  // namespace mediaplatform
