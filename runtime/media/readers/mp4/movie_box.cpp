// Walks the movie box and each track's header boxes down to the sample description, by a table
// of child boxes for each parent.
#include "runtime/media/readers/mp4/movie_box.h"

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/mp4/box_table.h"
#include "runtime/media/readers/mp4/header_boxes.h"
#include "runtime/media/readers/mp4/sample_entry.h"
#include "runtime/media/readers/mp4/track_media_type.h"

namespace mediaplatform::mp4 {
namespace {

// What the walk of the movie box has found so far.
struct MovieContext {
  ElementReader& reader;
  bool insideTrack;
  const FileBrands& brands;
  Movie found;
  bool sawHeader = false;
};

// What the walk of one track has found so far.
struct TrackContext {
  ElementReader& reader;
  bool insideTrack;
  const FileBrands& brands;
  Track track;
};

Parse ParseDataReferences(TrackContext& context, const Element& dref) {
  return ParseBody(context.reader, dref, ReadDataReferences);
}

constexpr std::array<ChildParse<TrackContext>, 1> kDataInformationChildren = {{
    {Fourcc("dref"), ParseDataReferences},
}};

Parse ParseDescription(TrackContext& context, const Element& stsd) {
  Track& track = context.track;
  if (track.sawDescription) return Parse::kRefused;  // libavformat refuses a second description
  track.sawDescription = true;
  return ParseBody(context.reader, stsd, [&](std::span<const BYTE> body) {
    return ReadDescription(body, context.brands, track);
  });
}

// Reads the entry count of the decoding times (`stts`): whether the track's own table lists
// samples. The table itself is libavformat's, as any sample table.
Parse ParseDecodingTimes(TrackContext& context, const Element& stts) {
  std::array<BYTE, 8> fields{};  // version and flags, entry count
  const bool read = context.reader.ReadLeadingFields(stts, fields);
  context.track.timing.listsSamples = !read || ByteCursor(std::span(fields).subspan(4)).Be32() != 0;
  return Parse::kNotMine;
}

// Of the sample tables, whose bodies grow with the film, only the headers are read, to find the
// boxes among them that libavformat would parse.
constexpr std::array<ChildParse<TrackContext>, 2> kSampleTableChildren = {{
    {Fourcc("stsd"), ParseDescription},
    {Fourcc("stts"), ParseDecodingTimes},
}};

Parse ParseHandler(TrackContext& context, const Element& hdlr) {
  return ParseBody(context.reader, hdlr,
                   [&](std::span<const BYTE> body) { return ReadHandler(body, context.track); });
}

Parse ParseSampleTable(TrackContext& context, const Element& stbl) {
  return Answer(WalkChildren<TrackContext>(stbl, kSampleTableChildren, context));
}

Parse ParseDataInformation(TrackContext& context, const Element& dinf) {
  return Answer(WalkChildren<TrackContext>(dinf, kDataInformationChildren, context));
}

constexpr std::array<ChildParse<TrackContext>, 3> kMediaInformationChildren = {{
    {Fourcc("hdlr"), ParseHandler},
    {Fourcc("stbl"), ParseSampleTable},
    {Fourcc("dinf"), ParseDataInformation},
}};

Parse ParseMediaHeader(TrackContext& context, const Element& mdhd) {
  return ParseBody(context.reader, mdhd, [&](std::span<const BYTE> body) {
    const std::optional<HeaderTiming> timing = ReadMediaHeader(body);
    if (!timing) return false;
    context.track.timing.media = *timing;
    context.track.sawMediaHeader = true;
    return true;
  });
}

Parse ParseMediaHandler(TrackContext& context, const Element& hdlr) {
  context.track.sawMediaHandler = true;
  return ParseHandler(context, hdlr);
}

Parse ParseMediaInformation(TrackContext& context, const Element& minf) {
  const Track& track = context.track;
  return Answer(track.sawMediaHeader && track.sawMediaHandler &&
                WalkChildren<TrackContext>(minf, kMediaInformationChildren, context));
}

constexpr std::array<ChildParse<TrackContext>, 3> kMediaChildren = {{
    {Fourcc("mdhd"), ParseMediaHeader},
    {Fourcc("hdlr"), ParseMediaHandler},
    {Fourcc("minf"), ParseMediaInformation},
}};

Parse ParseTrackHeader(TrackContext& context, const Element& tkhd) {
  Track& track = context.track;
  if (track.sawHeader) return Parse::kRefused;  // libavformat refuses a second track header
  track.sawHeader = true;
  return ParseBody(context.reader, tkhd,
                   [&](std::span<const BYTE> body) { return ReadTrackHeader(body, track); });
}

Parse ParseMedia(TrackContext& context, const Element& mdia) {
  if (context.track.sawMedia) return Parse::kRefused;
  context.track.sawMedia = true;
  return Answer(WalkChildren<TrackContext>(mdia, kMediaChildren, context));
}

// References (chapters, timecodes) among the others are libavformat's.
constexpr std::array<ChildParse<TrackContext>, 2> kTrackChildren = {{
    {Fourcc("tkhd"), ParseTrackHeader},
    {Fourcc("mdia"), ParseMedia},
}};

// Makes the track's stream; none for a track that this reader leaves to libavformat.
std::optional<StreamLayout> TrackStream(const Track& track, bool& sizedByItsStream) {
  if (track.audio) return AudioMediaType(*track.audio);
  if (!track.video) return std::nullopt;
  // Without a pixel shape libavformat derives one, once it has read the whole track, from the
  // track header's size when that differs from the picture's, by a floating-point
  // approximation that this reader leaves to it.
  const VideoEntry& video = *track.video;
  if (video.pixelWidth == 0 && track.shownWidth != 0 && track.shownHeight != 0 &&
      (track.shownWidth != video.width || track.shownHeight != video.height))
    return std::nullopt;
  sizedByItsStream = sizedByItsStream || SizedByItsStream(video);
  return VideoMediaType(video);
}

Parse ParseTrack(MovieContext& context, const Element& trak) {
  TrackContext track{
      .reader = context.reader, .insideTrack = true, .brands = context.brands, .track = {}};
  if (!WalkChildren<TrackContext>(trak, kTrackChildren, track)) return Parse::kRefused;
  std::optional<StreamLayout> stream = TrackStream(track.track, context.found.sizedByItsStream);
  if (!stream) return Parse::kRefused;
  context.found.streams.push_back(std::move(*stream));
  context.found.tracks.push_back(track.track.timing);
  return Parse::kTaken;
}

Parse ParseMovieHeader(MovieContext& context, const Element& mvhd) {
  if (context.sawHeader) return Parse::kRefused;
  context.sawHeader = true;
  return ParseBody(context.reader, mvhd, [&](std::span<const BYTE> body) {
    const std::optional<HeaderTiming> timing = ReadMovieHeader(body);
    if (timing) context.found.header = *timing;
    return timing.has_value();
  });
}

Parse ParseMovieExtendsHeader(MovieContext& context, const Element& mehd) {
  return ParseBody(context.reader, mehd, [&](std::span<const BYTE> body) {
    return ReadMovieExtendsHeader(body, *context.found.extends);
  });
}

Parse ParseTrackExtends(MovieContext& context, const Element& trex) {
  return ParseBody(context.reader, trex, [&](std::span<const BYTE> body) {
    const std::optional<TrackExtends> track = ReadTrackExtends(body);
    if (track) context.found.extends->tracks.push_back(*track);
    return track.has_value();
  });
}

constexpr std::array<ChildParse<MovieContext>, 2> kMovieExtendsChildren = {{
    {Fourcc("mehd"), ParseMovieExtendsHeader},
    {Fourcc("trex"), ParseTrackExtends},
}};

// The movie extends box marks the movie fragmented and gives its tracks' defaults for the
// fragments.
Parse ParseMovieExtends(MovieContext& context, const Element& mvex) {
  if (context.found.extends) return Parse::kRefused;
  context.found.extends.emplace();
  return Answer(WalkChildren<MovieContext>(mvex, kMovieExtendsChildren, context));
}

// Compressed headers and the like among the others are refused as libavformat parses them.
constexpr std::array<ChildParse<MovieContext>, 3> kMovieChildren = {{
    {Fourcc("mvhd"), ParseMovieHeader},
    {Fourcc("trak"), ParseTrack},
    {Fourcc("mvex"), ParseMovieExtends},
}};

}  // namespace

std::optional<Movie> ReadMovie(ElementReader& reader, const Element& movie,
                               const FileBrands& brands) {
  MovieContext context{.reader = reader, .insideTrack = false, .brands = brands, .found = {}};
  if (!WalkChildren<MovieContext>(movie, kMovieChildren, context) || !context.sawHeader ||
      context.found.streams.empty())
    return std::nullopt;
  return std::move(context.found);
}

bool AcceptTopLevelBox(ElementReader& reader, const Element& box) {
  return AcceptOther(reader, box, false);
}

}  // namespace mediaplatform::mp4
