// Walks the movie box and each track's header boxes down to the sample description.
#include "runtime/media/readers/mp4/movie_box.h"

#include <array>
#include <span>

#include "runtime/media/readers/common/byte_cursor.h"
#include "runtime/media/readers/common/fourcc.h"
#include "runtime/media/readers/mp4/box_format.h"
#include "runtime/media/readers/mp4/libavformat_boxes.h"
#include "runtime/media/readers/mp4/metadata_start.h"
#include "runtime/media/readers/mp4/movie_duration.h"
#include "runtime/media/readers/mp4/sample_entry.h"
#include "runtime/media/readers/mp4/track_media_type.h"

namespace mediaplatform::mp4 {
namespace {

// The header of a sample entry: its size, its type, reserved bytes, a data reference index.
constexpr std::size_t kEntryHeaderSize = 16;
// The unit matrix of the movie and track headers: pictures shown as stored, neither turned nor
// scaled.
constexpr std::array<std::uint32_t, 9> kUnitMatrix = {0x10000, 0, 0, 0,         0x10000,
                                                      0,       0, 0, 0x40000000};

enum class Kind { kUnknown, kVideo, kAudio };

struct Track {
  Kind kind = Kind::kUnknown;
  std::uint32_t timescale = 0;
  int shownWidth = 0;  // the track header's size, in whole pixels
  int shownHeight = 0;
  std::optional<VideoEntry> video;
  std::optional<AudioEntry> audio;
  bool sawHeader = false;
  bool sawMedia = false;
  bool sawDescription = false;
};

// Reads a full box's version and flags; none for a version other than 0 and 1. Version 1 widens
// the times and durations of the header boxes to 64 bits.
std::optional<bool> ReadWideFields(ByteCursor& fields) {
  const std::uint8_t version = fields.U8();
  fields.Skip(3);  // flags
  if (version > 1) return std::nullopt;
  return version == 1;
}

// Reads a time or a duration of a header box, as wide as its version makes it.
std::uint64_t ReadVersioned(ByteCursor& fields, bool wide) {
  return wide ? fields.Be64() : fields.Be32();
}

// Applies a handler box: the media kind for video and sound; false for a kind that changes the
// codec or makes subtitles, which this reader leaves to libavformat, and for a kind other than
// the one the sample description was read as, which libavformat takes for the stream's.
bool ReadHandler(std::span<const BYTE> body, Track& track) {
  ByteCursor fields(body);
  fields.Skip(8);  // version and flags, predefined
  const std::uint32_t subtype = fields.Code();
  if (!fields.Ok()) return false;
  const Kind kind = subtype == Fourcc("vide")   ? Kind::kVideo
                    : subtype == Fourcc("soun") ? Kind::kAudio
                                                : Kind::kUnknown;
  if (kind != Kind::kUnknown) {
    if (track.sawDescription && kind != track.kind) return false;
    track.kind = kind;
  }
  return subtype != Fourcc("m1a ") && subtype != Fourcc("subp") && subtype != Fourcc("clcp");
}

// Reads a transformation matrix; whether it is the unit matrix.
bool ReadUnitMatrix(ByteCursor& fields) {
  bool unit = true;
  for (std::uint32_t element : kUnitMatrix) unit = fields.Be32() == element && unit;
  return unit;
}

bool ReadTrackHeader(std::span<const BYTE> body, Track& track) {
  ByteCursor fields(body);
  const std::optional<bool> wide = ReadWideFields(fields);
  if (!wide) return false;
  ReadVersioned(fields, *wide);  // creation time
  ReadVersioned(fields, *wide);  // modification time
  fields.Skip(8);                // track ID, reserved
  ReadVersioned(fields, *wide);  // duration
  fields.Skip(16);               // reserved, layer, alternate group, volume, reserved
  const bool unit = ReadUnitMatrix(fields);
  const std::uint32_t width = fields.Be32();
  const std::uint32_t height = fields.Be32();
  if (!fields.Ok() || !unit) return false;
  track.shownWidth = static_cast<int>(width >> 16);
  track.shownHeight = static_cast<int>(height >> 16);
  return true;
}

// Reads the timescale of a media header.
std::optional<std::uint32_t> ReadMediaTimescale(std::span<const BYTE> body) {
  ByteCursor fields(body);
  const std::optional<bool> wide = ReadWideFields(fields);
  if (!wide) return std::nullopt;
  ReadVersioned(fields, *wide);  // creation time
  ReadVersioned(fields, *wide);  // modification time
  const std::uint32_t timescale = fields.Be32();
  ReadVersioned(fields, *wide);  // duration
  fields.Skip(4);                // language, quality
  if (!fields.Ok()) return std::nullopt;
  return timescale;
}

// Reads the movie header: the movie's duration; none when libavformat would turn or scale the
// pictures by its matrix or time the movie by its tracks instead.
std::optional<REFERENCE_TIME> ReadMovieHeader(std::span<const BYTE> body) {
  ByteCursor fields(body);
  const std::optional<bool> wide = ReadWideFields(fields);
  if (!wide) return std::nullopt;
  ReadVersioned(fields, *wide);  // creation time
  ReadVersioned(fields, *wide);  // modification time
  const std::uint32_t timescale = fields.Be32();
  const std::uint64_t duration = ReadVersioned(fields, *wide);
  fields.Skip(16);  // rate, volume, reserved
  // libavformat turns and scales every track's picture by the movie's matrix too.
  const bool unit = ReadUnitMatrix(fields);
  if (!fields.Ok() || !unit) return std::nullopt;
  // libavformat times a movie whose duration does not fit by its tracks instead.
  return MovieDuration(duration, timescale);
}

// Reads the one sample entry of a sample description into the track's stream.
bool ReadDescription(std::span<const BYTE> body, const FileBrands& brands, Track& track) {
  ByteCursor fields(body);
  const std::uint8_t version = fields.U8();
  fields.Skip(3);  // flags
  const std::uint32_t count = fields.Be32();
  const std::span<const BYTE> entries = fields.Rest();
  if (!fields.Ok() || count != 1 || entries.size() < kEntryHeaderSize) return false;
  const std::uint32_t entrySize = ByteCursor(entries).Be32();
  if (entrySize < kEntryHeaderSize || entrySize > entries.size()) return false;
  const std::span<const BYTE> entry = entries.first(entrySize);
  if (track.kind == Kind::kVideo) {
    track.video = ReadVideoEntry(entry);
    if (!track.video) return false;
  } else if (track.kind == Kind::kAudio) {
    const SoundContext sound{.isoFile = brands.isoFile,
                             .quickTimeCompatible = brands.quickTimeCompatible,
                             .descriptionVersion = version,
                             .mediaTimescale = track.timescale};
    track.audio = ReadAudioEntry(entry, sound);
    if (!track.audio) return false;
  } else {
    return false;
  }
  return true;
}

// Boxes that libavformat takes as a sign of a broken file when they appear below a track.
bool IsTopLevelOnly(std::uint32_t type) { return type == Fourcc("trak") || type == Fourcc("mdat"); }

bool AcceptOther(ElementReader& reader, const Element& box, bool insideTrack);

// Walks a box's children, giving each to visit, which takes it (true), refuses it (false) or
// leaves it (none) to AcceptOther; false when a child is damaged or refused, or when the box
// lies too deep for its children to be walked. Only the movie box may hold tracks.
template <class Visit>
bool WalkChildren(ElementReader& reader, const Element& parent, bool insideTrack, Visit visit) {
  BoxWalk walk(reader, kBoxFormat, parent);
  Element child;
  for (Step step; (step = walk.Next(child)) != Step::kEnd;) {
    if (step != Step::kElement) return false;
    if (parent.type != Fourcc("moov") && IsTopLevelOnly(child.type)) return false;
    const std::optional<bool> taken = visit(child);
    if (taken ? !*taken : !AcceptOther(reader, child, insideTrack)) return false;
  }
  return true;
}

// Walks user data, metadata and edit boxes as libavformat does, for the boxes it would parse.
bool WalkPassive(ElementReader& reader, const Element& box, bool insideTrack) {
  // A cover picture in a track's metadata would become a stream of its own inside the track.
  if (box.type == Fourcc("ilst") && insideTrack) return false;
  Element children = box;
  if (box.type == Fourcc("meta")) {
    const std::optional<std::uint64_t> start = MetadataStart(reader, box);
    if (!start) return false;
    children.body = *start;
  }
  return WalkChildren(reader, children, insideTrack,
                      [&](const Element& child) -> std::optional<bool> {
                        // Outside a track a handler only says how the movie's metadata is keyed.
                        if (child.type == Fourcc("hdlr") && !insideTrack) return true;
                        return std::nullopt;
                      });
}

// Takes a box that a walk's visitor leaves: walks it on when libavformat walks it and it holds
// no stream facts, skips it when libavformat skips it or its parse changes no layout, refuses
// it otherwise.
bool AcceptOther(ElementReader& reader, const Element& box, bool insideTrack) {
  if (IsPassiveContainer(box.type)) return WalkPassive(reader, box, insideTrack);
  return !LibavformatParses(box.type) || ChangesNoLayout(box.type);
}

// Reads the sample description; of the sample tables, whose bodies grow with the film, only
// the headers are read, to find the boxes among them that libavformat would parse.
bool ReadSampleTable(ElementReader& reader, const Element& table, const FileBrands& brands,
                     Track& track) {
  return WalkChildren(reader, table, true, [&](const Element& child) -> std::optional<bool> {
    if (child.type != Fourcc("stsd")) return std::nullopt;
    if (track.sawDescription) return false;  // libavformat refuses a second description
    track.sawDescription = true;
    const auto body = reader.ReadBody(child);
    return body && ReadDescription(*body, brands, track);
  });
}

// Checks the data references (`dref`), which libavformat reads entry by entry past the box's
// end when an entry says so: every entry must lie inside the box, and an alias record, a
// reference to another file whose fields libavformat reads on, is left to libavformat.
bool ReadDataReferences(std::span<const BYTE> body) {
  constexpr std::uint32_t kEntryHeader = 8;  // size and type
  constexpr std::uint32_t kMinEntrySize = 12;
  constexpr std::uint32_t kLargestPlainAlias = 150;
  ByteCursor fields(body);
  fields.Skip(4);  // version and flags
  const std::uint32_t count = fields.Be32();
  if (!fields.Ok() || count == 0) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!fields.Has(kMinEntrySize)) return false;
    const std::uint32_t size = fields.Be32();
    const std::uint32_t type = fields.Code();
    if (size < kMinEntrySize) return false;
    fields.Skip(size - kEntryHeader);
    if (!fields.Ok() || (type == Fourcc("alis") && size > kLargestPlainAlias)) return false;
  }
  return true;
}

bool ReadDataInformation(ElementReader& reader, const Element& information) {
  return WalkChildren(reader, information, true, [&](const Element& child) -> std::optional<bool> {
    if (child.type != Fourcc("dref")) return std::nullopt;
    const auto body = reader.ReadBody(child);
    return body && ReadDataReferences(*body);
  });
}

bool ReadMediaInformation(ElementReader& reader, const Element& information,
                          const FileBrands& brands, Track& track) {
  return WalkChildren(reader, information, true, [&](const Element& child) -> std::optional<bool> {
    if (child.type == Fourcc("hdlr")) {
      const auto body = reader.ReadBody(child);
      return body && ReadHandler(*body, track);
    }
    if (child.type == Fourcc("stbl")) return ReadSampleTable(reader, child, brands, track);
    if (child.type == Fourcc("dinf")) return ReadDataInformation(reader, child);
    return std::nullopt;
  });
}

bool ReadMedia(ElementReader& reader, const Element& media, const FileBrands& brands,
               Track& track) {
  bool sawTimescale = false;
  bool sawHandler = false;
  return WalkChildren(reader, media, true, [&](const Element& child) -> std::optional<bool> {
    if (child.type == Fourcc("mdhd")) {
      const auto body = reader.ReadBody(child);
      if (!body) return false;
      const std::optional<std::uint32_t> timescale = ReadMediaTimescale(*body);
      if (!timescale) return false;
      track.timescale = *timescale;
      sawTimescale = true;
      return true;
    }
    if (child.type == Fourcc("hdlr")) {
      const auto body = reader.ReadBody(child);
      sawHandler = true;
      return body && ReadHandler(*body, track);
    }
    if (child.type == Fourcc("minf"))
      return sawTimescale && sawHandler && ReadMediaInformation(reader, child, brands, track);
    return std::nullopt;
  });
}

std::optional<StreamLayout> ReadTrack(ElementReader& reader, const Element& trak,
                                      const FileBrands& brands, bool& sizedByItsStream) {
  Track track;
  const bool read =
      WalkChildren(reader, trak, true, [&](const Element& child) -> std::optional<bool> {
        if (child.type == Fourcc("tkhd")) {
          if (track.sawHeader) return false;  // libavformat refuses a second track header
          track.sawHeader = true;
          const auto body = reader.ReadBody(child);
          return body && ReadTrackHeader(*body, track);
        }
        if (child.type == Fourcc("mdia")) {
          if (track.sawMedia) return false;
          track.sawMedia = true;
          return ReadMedia(reader, child, brands, track);
        }
        return std::nullopt;  // references (chapters, timecodes) among them are libavformat's
      });
  if (!read) return std::nullopt;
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

}  // namespace

std::optional<Movie> ReadMovie(ElementReader& reader, const Element& movie,
                               const FileBrands& brands) {
  Movie found;
  bool sawHeader = false;
  const bool read =
      WalkChildren(reader, movie, false, [&](const Element& child) -> std::optional<bool> {
        if (child.type == Fourcc("mvhd")) {
          if (sawHeader) return false;
          sawHeader = true;
          const auto body = reader.ReadBody(child);
          if (!body) return false;
          found.duration = ReadMovieHeader(*body);
          return found.duration.has_value();
        }
        if (child.type == Fourcc("trak")) {
          std::optional<StreamLayout> stream =
              ReadTrack(reader, child, brands, found.sizedByItsStream);
          if (!stream) return false;
          found.streams.push_back(std::move(*stream));
          return true;
        }
        // Fragments, whose duration libavformat takes from the fragments, compressed headers and
        // the like are refused as libavformat parses them.
        return std::nullopt;
      });
  if (!read || !sawHeader || found.streams.empty()) return std::nullopt;
  return found;
}

bool AcceptTopLevelBox(ElementReader& reader, const Element& box) {
  return AcceptOther(reader, box, false);
}

}  // namespace mediaplatform::mp4
