// Reads the fragments' track fragment headers, decode times and sample runs, as libavformat
// times them: a track's time runs on from its last run, or from a fragment's decode time.
#include "runtime/media/readers/mp4/movie_fragments.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <span>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/checked_arithmetic.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/mp4/box_format.h"
#include "runtime/media/readers/mp4/box_table.h"

namespace mediaplatform::mp4 {
namespace {

// The track fragment header's flags for its optional fields.
constexpr std::uint32_t kBaseDataOffset = 0x01;
constexpr std::uint32_t kDescriptionIndex = 0x02;
constexpr std::uint32_t kDefaultDuration = 0x08;
// The sample run's flags for its optional fields, and the four per-sample fields of its table.
constexpr std::uint32_t kDataOffset = 0x001;
constexpr std::uint32_t kFirstSampleFlags = 0x004;
constexpr std::uint32_t kSampleDuration = 0x100;
constexpr std::uint32_t kSampleFields = 0xF00;
// libavformat keeps only the samples of the one sample description that it reads.
constexpr std::uint32_t kFirstDescription = 1;

// What the walk of the fragments has found so far.
struct FragmentContext {
  ElementReader& reader;
  bool insideTrack;
  const Movie& movie;
  FragmentTimes times;
  std::vector<std::int64_t> decodeEnds;  // each track's time after its last run
  // The track that the current track fragment's header names, and its default sample duration.
  std::optional<std::size_t> track;
  std::uint32_t defaultDuration = 0;
};

// Reads a full box's version and flags.
std::uint32_t ReadFlags(ByteCursor& fields) {
  fields.U8();  // version
  return fields.Be24();
}

std::optional<std::size_t> TrackWithId(const Movie& movie, std::uint32_t id) {
  const auto found = std::ranges::find(movie.tracks, id, &TrackTiming::id);
  if (found == movie.tracks.end()) return std::nullopt;
  return static_cast<std::size_t>(found - movie.tracks.begin());
}

bool ReadFragmentHeader(FragmentContext& context, std::span<const BYTE> body) {
  ByteCursor fields(body);
  const std::uint32_t flags = ReadFlags(fields);
  const std::uint32_t id = fields.Be32();
  const std::vector<TrackExtends>& defaults = context.movie.extends->tracks;
  const auto extends = std::ranges::find(defaults, id, &TrackExtends::trackId);
  if (!fields.Ok() || id == 0 || extends == defaults.end()) return false;
  if (flags & kBaseDataOffset) fields.Skip(8);
  const std::uint32_t description =
      flags & kDescriptionIndex ? fields.Be32() : extends->descriptionIndex;
  const std::uint32_t duration = flags & kDefaultDuration ? fields.Be32() : extends->sampleDuration;
  context.track = TrackWithId(context.movie, id);
  context.defaultDuration = duration;
  return fields.Ok() && context.track && description == kFirstDescription;
}

bool ReadDecodeTime(FragmentContext& context, std::span<const BYTE> body) {
  if (!context.track) return false;
  ByteCursor fields(body);
  const bool wide = fields.U8() == 1;
  fields.Skip(3);  // flags
  const std::uint64_t time = wide ? fields.Be64() : fields.Be32();
  if (!fields.Ok() || time > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return false;
  context.decodeEnds[*context.track] = static_cast<std::int64_t>(time);
  return true;
}

// Sums a run's sample durations: each sample's own, or the default for every sample.
std::optional<std::uint64_t> RunDuration(ByteCursor& table, std::uint32_t flags,
                                         std::uint32_t count, std::uint32_t defaultDuration) {
  if (!(flags & kSampleDuration)) return CheckedMultiply<std::uint64_t>(count, defaultDuration);
  const std::size_t rowSize = 4 * static_cast<std::size_t>(std::popcount(flags & kSampleFields));
  std::uint64_t sum = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    ByteCursor row(table.Take(rowSize));
    // The table lies in a body read whole, of at most kMaxBodySize bytes: too few samples for
    // their sum to pass 64 bits.
    sum += row.Be32();
  }
  return sum;
}

bool ReadRun(FragmentContext& context, std::span<const BYTE> body) {
  if (!context.track) return false;
  ByteCursor fields(body);
  const std::uint32_t flags = ReadFlags(fields);
  const std::uint32_t count = fields.Be32();
  if (flags & kDataOffset) fields.Skip(4);
  if (flags & kFirstSampleFlags) fields.Skip(4);
  const std::size_t rowSize = 4 * static_cast<std::size_t>(std::popcount(flags & kSampleFields));
  // libavformat reads a table that runs past its box from the boxes after it.
  if (!fields.Ok() || std::uint64_t{count} * rowSize > fields.Remaining()) return false;
  const std::optional<std::uint64_t> samples =
      CheckedAdd<std::uint64_t>(context.times.samples, count);
  // A run of more samples than the file has bytes would make libavformat index them all.
  if (!samples || *samples > context.reader.Size()) return false;
  context.times.samples = *samples;
  if (count == 0) return true;
  const std::optional<std::uint64_t> duration =
      RunDuration(fields, flags, count, context.defaultDuration);
  std::int64_t& end = context.decodeEnds[*context.track];
  if (!duration ||
      *duration > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() - end))
    return false;
  end += static_cast<std::int64_t>(*duration);
  std::int64_t& latest = context.times.trackEnds[*context.track];
  latest = std::max(latest, end);
  return true;
}

template <bool (*Read)(FragmentContext&, std::span<const BYTE>)>
Parse ParseBox(FragmentContext& context, const Element& box) {
  return ParseBody(context.reader, box,
                   [&](std::span<const BYTE> body) { return Read(context, body); });
}

constexpr std::array<ChildParse<FragmentContext>, 3> kTrackFragmentChildren = {{
    {Fourcc("tfhd"), ParseBox<ReadFragmentHeader>},
    {Fourcc("tfdt"), ParseBox<ReadDecodeTime>},
    {Fourcc("trun"), ParseBox<ReadRun>},
}};

Parse ParseTrackFragment(FragmentContext& context, const Element& traf) {
  context.track.reset();
  return Answer(WalkChildren<FragmentContext>(traf, kTrackFragmentChildren, context));
}

constexpr std::array<ChildParse<FragmentContext>, 1> kFragmentChildren = {{
    {Fourcc("traf"), ParseTrackFragment},
}};

}  // namespace

std::optional<FragmentTimes> ReadFragmentTimes(ElementReader& reader, const Movie& movie) {
  if (!movie.extends) return std::nullopt;
  FragmentContext context{.reader = reader,
                          .insideTrack = true,
                          .movie = movie,
                          .times = {.trackEnds = std::vector<std::int64_t>(movie.tracks.size())},
                          .decodeEnds = std::vector<std::int64_t>(movie.tracks.size()),
                          .track = std::nullopt,
                          .defaultDuration = 0};
  BoxWalk top(reader, kBoxFormat, 0, reader.Size());
  Element box;
  for (Step step; (step = top.Next(box)) != Step::kEnd;) {
    const bool fragment = box.type == Fourcc("moof");
    if (step == Step::kOverrun && !fragment) break;  // the media data of a cut file
    if (step != Step::kElement) return std::nullopt;
    if (!fragment) continue;
    if (!WalkChildren<FragmentContext>(box, kFragmentChildren, context)) return std::nullopt;
    ++context.times.fragments;
  }
  return std::move(context.times);
}

}  // namespace mediaplatform::mp4
