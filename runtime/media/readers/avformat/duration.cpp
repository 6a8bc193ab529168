// Converts libavformat's durations into the platform's 100-ns units.
#include "runtime/media/readers/avformat/duration.h"

#include <algorithm>
#include <span>

#include "runtime/media/readers/avformat/stream_facts.h"

extern "C" {
#include <libavutil/mathematics.h>
}

namespace mediaplatform::avformat {
namespace {

constexpr AVRational kReferenceTimeBase = {1, 10'000'000};

// Returns a duration counted in a time base as 100-ns units; none when unknown or too long.
std::optional<REFERENCE_TIME> InReferenceTime(std::int64_t duration, AVRational timeBase) {
  if (duration == AV_NOPTS_VALUE || duration < 0) return std::nullopt;
  const std::int64_t units = av_rescale_q(duration, timeBase, kReferenceTimeBase);
  if (units < 0) return std::nullopt;  // av_rescale_q's mark of an overflow
  return units;
}

}  // namespace

std::optional<REFERENCE_TIME> ContainerDuration(const AVFormatContext& format) {
  if (const auto whole = InReferenceTime(format.duration, AV_TIME_BASE_Q)) return whole;
  std::optional<REFERENCE_TIME> longest;
  for (const AVStream* stream : std::span(format.streams, format.nb_streams)) {
    if (!IsSplitterStream(*stream)) continue;
    const auto own = InReferenceTime(stream->duration, stream->time_base);
    if (own && (!longest || *own > *longest)) longest = own;
  }
  return longest;
}

}  // namespace mediaplatform::avformat
