// Reads Info's duration and the media types of Tracks' entries.
#include "runtime/media/readers/mkv/matroska_layout.h"

#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "runtime/media/readers/common/element_reader.h"
#include "runtime/media/readers/common/read_ahead_source.h"
#include "runtime/media/readers/common/reference_time.h"
#include "runtime/media/readers/common/shortage_status.h"
#include "runtime/media/readers/mkv/ebml_format.h"
#include "runtime/media/readers/mkv/ebml_values.h"
#include "runtime/media/readers/mkv/element_ids.h"
#include "runtime/media/readers/mkv/segment_elements.h"
#include "runtime/media/readers/mkv/track_media_type.h"

namespace mediaplatform {
namespace {

constexpr std::uint64_t kDefaultTimecodeScale = 1'000'000;  // ns per tick
constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
// libavformat refuses a track whose time base in ns does not fit 32 bits.
constexpr std::uint64_t kMaxTimecodeScale = std::numeric_limits<std::uint32_t>::max();
constexpr double kTwoTo63 = 9223372036854775808.0;

// Returns Info's duration as libavformat gives it: ticks times the timecode scale, in whole
// microseconds, cut toward zero in its floating point, then in 100-ns units. None when Info is
// damaged or states no positive duration, which libavformat measures from the packets.
std::optional<REFERENCE_TIME> InfoDuration(std::span<const BYTE> body) {
  std::uint64_t scale = kDefaultTimecodeScale;
  double ticks = 0;
  const bool whole = mkv::ForEachChild(body, [&](std::uint32_t type, std::span<const BYTE> value) {
    if (type == mkv::kTimecodeScale) {
      const std::optional<std::uint64_t> stated = mkv::UnsignedValue(value, kDefaultTimecodeScale);
      if (stated) scale = *stated == 0 ? kDefaultTimecodeScale : *stated;
      return stated.has_value();
    }
    if (type == mkv::kDuration) {
      const std::optional<double> stated = mkv::FloatValue(value, 0);
      if (stated) ticks = *stated;
      return stated.has_value();
    }
    return true;
  });
  if (!whole || scale > kMaxTimecodeScale || std::isnan(ticks) || ticks == 0) return std::nullopt;
  const double microseconds = ticks * static_cast<double>(scale) * 1000 / kMicrosecondsPerSecond;
  if (!(microseconds >= 0 && microseconds < kTwoTo63)) return std::nullopt;
  return ReferenceTimeRoundedToNearest(static_cast<std::int64_t>(microseconds), 1,
                                       kMicrosecondsPerSecond);
}

// Returns the streams of Tracks' entries in their order; none when a track is not known whole.
std::optional<std::vector<StreamLayout>> TrackStreams(std::span<const BYTE> body) {
  std::vector<StreamLayout> streams;
  std::size_t entries = 0;
  const bool whole = mkv::ForEachChild(body, [&](std::uint32_t type, std::span<const BYTE> value) {
    if (type != mkv::kTrackEntry) return true;
    const std::optional<mkv::TrackEntry> track = mkv::ReadTrackEntry(value);
    if (!track || ++entries > mkv::kMaxTracks) return false;
    mkv::TrackMediaType made = mkv::MediaTypeOf(*track);
    if (std::holds_alternative<mkv::UnknownTrack>(made)) return false;
    if (auto* stream = std::get_if<StreamLayout>(&made)) streams.push_back(std::move(*stream));
    return true;
  });
  if (!whole || streams.empty()) return std::nullopt;
  return streams;
}

HRESULT ReadLayout(ByteSource& direct, ContainerLayout& layout) {
  ReadAheadSource file(direct);
  ReadBudget budget = mkv::kProbeBudget;
  ElementReader reader(file, budget);
  const std::optional<mkv::SegmentElements> found = mkv::FindSegmentElements(reader);
  if (!found) return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<std::vector<BYTE>> info = reader.ReadBody(found->info);
  const std::optional<REFERENCE_TIME> duration =
      info ? InfoDuration(*info) : std::optional<REFERENCE_TIME>();
  if (!duration) return VFW_E_UNKNOWN_FILE_TYPE;
  const std::optional<std::vector<BYTE>> tracks = reader.ReadBody(found->tracks);
  std::optional<std::vector<StreamLayout>> streams =
      tracks ? TrackStreams(*tracks) : std::optional<std::vector<StreamLayout>>();
  if (!streams) return VFW_E_UNKNOWN_FILE_TYPE;
  layout = ContainerLayout{.containerSubtype = GUID_NULL,
                           .splitterName = u"Matroska Splitter",
                           .readsFileItself = false,
                           .streams = std::move(*streams),
                           .duration = duration};
  return S_OK;
}

}  // namespace

HRESULT ReadMatroskaLayout(ByteSource& file, ContainerLayout& layout) {
  return ShortageAsStatus([&] { return ReadLayout(file, layout); });
}

}  // namespace mediaplatform
