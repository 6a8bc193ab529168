// Computes libavformat's estimate of an ADTS stream's duration in its own steps and roundings,
// and the count of its frames in the time base that its demuxer gives the stream; and the
// samples of a longer stream from its span.
#include "runtime/media/readers/adts/adts_timing.h"

#include <algorithm>
#include <limits>

#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/reference_time.h"

namespace mediaplatform::adts {
namespace {

// The demuxer's time base: 1 / the least common multiple of every ADTS sampling rate.
constexpr std::int64_t kTicksPerSecond = 28'224'000;
// The time base that libavformat gives an attached picture's stream.
constexpr std::int64_t kPictureTicksPerSecond = 90'000;
constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
constexpr std::int64_t kSamplesPerFrame = 1024;
// The analysis times no more than a second, and stops at 50 frames.
constexpr std::int64_t kAnalysedMicroseconds = 1'000'000;
constexpr std::uint64_t kMostAnalysedFrames = 50;
// The first frames, which the analysis reads before it knows a frame's duration.
constexpr std::uint64_t kUntimedFrames = 2;

// a * b / c rounded to nearest, halves up, as libavformat rescales positive numbers; none when
// it does not fit.
std::optional<std::int64_t> Rescaled(std::int64_t a, std::int64_t b, std::int64_t c) {
  const std::optional<std::int64_t> product = CheckedMultiply(a, b);
  if (!product) return std::nullopt;
  const std::optional<std::int64_t> rounded = CheckedAdd(*product, c / 2);
  if (!rounded) return std::nullopt;
  return *rounded / c;
}

// libavformat's estimate of a stream's duration in a time base from the stream's bytes and bit
// rate: in the time base, then in microseconds.
std::optional<std::int64_t> EstimatedMicroseconds(std::int64_t bytes, std::int64_t bitRate,
                                                  std::int64_t ticksPerSecond) {
  const std::optional<std::int64_t> ticks = Rescaled(bytes, 8 * ticksPerSecond, bitRate);
  if (!ticks) return std::nullopt;
  return Rescaled(*ticks, kMicrosecondsPerSecond, ticksPerSecond);
}

std::int64_t TicksPerFrame(std::uint32_t sampleRate) {
  return kSamplesPerFrame * kTicksPerSecond / sampleRate;
}

// The frames that the analysis parses of a stream of many frames at the rate: it stops once
// the frames it timed before the one it read make a second, or, when it has every stream's
// facts, at 50 frames.
std::uint64_t AnalysedFrames(std::uint32_t sampleRate, bool everyStreamsFacts) {
  const std::int64_t frame = TicksPerFrame(sampleRate);
  std::uint64_t read = kUntimedFrames + 1;
  for (std::int64_t timed = 0; !everyStreamsFacts || read < kMostAnalysedFrames;
       ++read, timed += frame) {
    if (*Rescaled(timed, kMicrosecondsPerSecond, kTicksPerSecond) >= kAnalysedMicroseconds) break;
  }
  return read;
}

// a * b / c rounded to nearest, halves up, in unsigned steps that do not overflow while b * c
// fits 64 bits; none when the result does not fit.
std::optional<std::uint64_t> ScaledToNearest(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  const std::optional<std::uint64_t> whole = CheckedMultiply(a / c, b);
  if (!whole) return std::nullopt;
  return CheckedAdd(*whole, (a % c * b + c / 2) / c);
}

}  // namespace

std::optional<REFERENCE_TIME> SpannedStreamDuration(const FrameTally& tally,
                                                    std::uint32_t sampleRate,
                                                    std::uint64_t streamBytes,
                                                    std::uint64_t spanBytes) {
  if (sampleRate == 0 || spanBytes == 0) return std::nullopt;
  const std::optional<std::uint64_t> samples = ScaledToNearest(
      streamBytes, tally.frames * static_cast<std::uint64_t>(kSamplesPerFrame), spanBytes);
  if (!samples || *samples > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  return ReferenceTimeRoundedToNearest(static_cast<std::int64_t>(*samples), 1, sampleRate);
}

std::optional<REFERENCE_TIME> StreamDuration(const FrameTally& tally, std::uint32_t sampleRate,
                                             std::uint64_t fileSize, std::uint64_t dataOffset,
                                             TagPicture picture) {
  const std::uint64_t analysed =
      std::min(tally.frames, AnalysedFrames(sampleRate, picture != TagPicture::kUndecoded));
  if (analysed == 0 || analysed > tally.leadingBitRates.size() || dataOffset >= fileSize)
    return std::nullopt;
  const std::int64_t bitRate = tally.leadingBitRates[analysed - 1];
  if (bitRate <= 0) return std::nullopt;
  // libavformat's estimate: the stream's bytes at the analysed bit rate.
  const auto bytes = static_cast<std::int64_t>(fileSize - dataOffset);
  std::optional<std::int64_t> microseconds = EstimatedMicroseconds(bytes, bitRate, kTicksPerSecond);
  if (picture != TagPicture::kNone && microseconds) {
    const std::optional<std::int64_t> pictures =
        EstimatedMicroseconds(bytes, bitRate, kPictureTicksPerSecond);
    microseconds = pictures ? std::max(*microseconds, *pictures) : pictures;
  }
  if (!microseconds) return std::nullopt;
  const std::optional<REFERENCE_TIME> estimate =
      ReferenceTimeRoundedToNearest(*microseconds, 1, kMicrosecondsPerSecond);
  // The count of the frames, and the longest frame, in the same units.
  const std::int64_t frame = TicksPerFrame(sampleRate);
  const std::optional<std::int64_t> allTicks =
      CheckedMultiply(static_cast<std::int64_t>(tally.frames), frame);
  if (!estimate || !allTicks) return std::nullopt;
  const std::optional<REFERENCE_TIME> counted =
      ReferenceTimeRoundedToNearest(*allTicks, 1, kTicksPerSecond);
  const std::optional<REFERENCE_TIME> longest =
      ReferenceTimeRoundedToNearest(frame, 1, kTicksPerSecond);
  if (!counted || !longest) return std::nullopt;
  const REFERENCE_TIME apart = *counted > *estimate ? *counted - *estimate : *estimate - *counted;
  return apart <= *longest ? estimate : counted;
}

}  // namespace mediaplatform::adts
